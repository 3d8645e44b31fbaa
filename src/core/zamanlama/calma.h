#pragma once
// What became of a sound that was to be played and of a bell that was to ring: the reason a sound
// did not start, the outcome of a bell, ringing a bell type with its built-in sound as fallback,
// and the records of the ring history with their export for the school's files.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vz {

class Depo;
struct ZilTuru;

// Why a sound did not start. Tatbikat: a drill or emergency alarm was playing, which no other
// sound may cut.
enum class CalmaNedeni { Yok, AygitYok, DosyaYok, DosyaOkunamadi, Tatbikat };

// The reason in lower-case Turkish, to be put into a sentence ("ses aygıtı bulunamadı"); empty for
// Yok.
std::string neden_metni(CalmaNedeni neden);

// The answer of one attempt to start a sound. It converts to and from bool, so a player or a test
// fake that only says yes or no still fits: a bare "no" carries DosyaOkunamadi, the reason of a
// file that was there but did not play, since a missing file and a missing device are the two
// cases a player can always name.
struct CalmaDenemesi {
    bool basladi = false;
    CalmaNedeni neden = CalmaNedeni::Yok;
    // Where the sound went when the chosen output was missing, for the history; else empty.
    std::string cikis_notu;

    CalmaDenemesi() = default;
    CalmaDenemesi(bool basladi_)  // NOLINT(google-explicit-constructor): bool players fit
        : basladi(basladi_), neden(basladi_ ? CalmaNedeni::Yok : CalmaNedeni::DosyaOkunamadi) {}
    static CalmaDenemesi basarisiz(CalmaNedeni neden_) {
        CalmaDenemesi d;
        d.neden = neden_;
        return d;
    }
    operator bool() const { return basladi; }  // NOLINT(google-explicit-constructor)
};

// Plays a file at a level 0..100 and says whether it started.
using CalmaIslevi = std::function<CalmaDenemesi(const std::filesystem::path&, int)>;

// What became of one bell.
enum class ZilDurumu {
    Calindi,     // the chosen sound played
    Yedekle,     // the chosen sound could not start; the type's built-in sound played instead
    Calinamadi,  // no sound started: the bell was silent
    Kacirildi,   // the computer slept or the clock jumped past it: not rung, not rung late
    Susturuldu,  // silenced on purpose: an exam window or the skipped next bell (`neden` says)
    Birlesti,    // another bell of the same minute rang for it (`neden` names it)
};

// "Çalındı", "Yerleşik sesle çalındı", "Çalınamadı", "Kaçırıldı", "Susturuldu", "Birleştirildi".
std::string durum_metni(ZilDurumu durum);

// The text the store keeps for an outcome ("calindi", "yedek", "calinamadi", "kacirildi",
// "susturuldu", "birlesti"); it never
// changes, whatever the shown texts become.
std::string durum_kodu(ZilDurumu durum);
// The outcome of a stored code; an unknown code raises std::invalid_argument naming it.
ZilDurumu durum_kodundan(const std::string& kod);

// A bell the scheduler rang (or tried to), as it publishes it.
struct ZilSonucu {
    std::string saat;    // the bell's HH:MM
    std::string etiket;  // the bell's label, "Zil" when it has none
    ZilDurumu durum = ZilDurumu::Calindi;
    CalmaNedeni neden = CalmaNedeni::Yok;  // why the chosen sound did not start
    std::string ses;                       // file name actually played, or tried when none played
    int seviye = 0;
    std::uint64_t sira = 0;  // rises by one with every published outcome
};

// The outcome of ringing one sound with its fallback.
struct ZilCalmasi {
    ZilDurumu durum = ZilDurumu::Calindi;  // Calindi, Yedekle, Calinamadi or Susturuldu
    CalmaNedeni neden =
        CalmaNedeni::Yok;       // the chosen sound's reason, also when the fallback played
    std::filesystem::path yol;  // the file played, or the chosen one when none played
    int seviye = 0;
    std::string cikis_notu;  // the last attempt's note on a missing output, else empty
    // The file name of `yol` as UTF-8.
    std::string ses() const;
};

// Plays `secilen` at `seviye`; when it cannot start, plays `yedek` at the same level (unless it is
// the same file). Calinamadi only when both fail; its reason is the missing device when either
// attempt found none, since that is what the school must fix, else the chosen sound's reason.
// Susturuldu, with nothing tried further, when an alarm held the sound.
ZilCalmasi yedekli_cal(const CalmaIslevi& cal, const std::filesystem::path& secilen,
                       const std::filesystem::path& yedek, int seviye);

// Rings a bell of this type: its chosen sound (`tur_sesi`), falling back to the type's built-in
// sound paketli_dizin() / varsayilan_ses at the same level. Shared by the scheduler and the
// dashboard's ring-now. A level setting that is not a whole number raises as `tur_sesi` does.
ZilCalmasi tur_zilini_cal(const Depo& depo, const ZilTuru& tur, const CalmaIslevi& cal);

// The reason written for a bell that was skipped by a sleep or a clock set forward.
inline constexpr const char* KACIRMA_NEDENI = "bilgisayar uykudaydı ya da saat ileri alındı";
// The reason for a bell or announcement held while the computer's date could not be right.
inline constexpr const char* TUTMA_NEDENI = "bilgisayarın tarihi yanlış göründüğü için tutuldu";

// One row of the ring history.
struct CalmaKaydi {
    std::int64_t id = 0;
    std::string zaman;  // "YYYY-MM-DD HH:MM", local
    std::string etiket;
    std::string ses;  // file name
    int seviye = 0;
    ZilDurumu durum = ZilDurumu::Calindi;
    std::string neden;  // lower-case Turkish, empty when none
};

// The history as a table for spreadsheet programs set up for Turkey: UTF-8 with a byte order
// mark, ';' between fields, CRLF line ends, fields quoted as RFC 4180 says, and the header
// Tarih;Saat;Zil;Ses;Seviye;Sonuç;Neden. Dates are written DD.MM.YYYY.
std::string gecmis_csv(const std::vector<CalmaKaydi>& kayitlar);

}  // namespace vz
