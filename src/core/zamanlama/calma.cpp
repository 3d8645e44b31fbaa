#include "zamanlama/calma.h"

#include <stdexcept>
#include <string_view>

#include "ses/ses_dosyalari.h"
#include "zamanlama/zil_turleri.h"

namespace vz {

std::string neden_metni(CalmaNedeni neden) {
    switch (neden) {
        case CalmaNedeni::Yok:
            return "";
        case CalmaNedeni::AygitYok:
            return "ses aygıtı bulunamadı";
        case CalmaNedeni::DosyaYok:
            return "ses dosyası bulunamadı";
        case CalmaNedeni::DosyaOkunamadi:
            return "ses dosyası okunamadı";
        case CalmaNedeni::Tatbikat:
            return "tatbikat alarmı çalıyordu";
    }
    return "";
}

std::string durum_metni(ZilDurumu durum) {
    switch (durum) {
        case ZilDurumu::Calindi:
            return "Çalındı";
        case ZilDurumu::Yedekle:
            return "Yerleşik sesle çalındı";
        case ZilDurumu::Calinamadi:
            return "Çalınamadı";
        case ZilDurumu::Kacirildi:
            return "Kaçırıldı";
        case ZilDurumu::Susturuldu:
            return "Susturuldu";
        case ZilDurumu::Birlesti:
            return "Birleştirildi";
    }
    return "";
}

namespace {

struct DurumKodu {
    ZilDurumu durum;
    const char* kod;
};

constexpr DurumKodu DURUM_KODLARI[] = {
    {ZilDurumu::Calindi, "calindi"},       {ZilDurumu::Yedekle, "yedek"},
    {ZilDurumu::Calinamadi, "calinamadi"}, {ZilDurumu::Kacirildi, "kacirildi"},
    {ZilDurumu::Susturuldu, "susturuldu"}, {ZilDurumu::Birlesti, "birlesti"},
};

}  // namespace

std::string durum_kodu(ZilDurumu durum) {
    for (const auto& d : DURUM_KODLARI)
        if (d.durum == durum) return d.kod;
    return "";
}

ZilDurumu durum_kodundan(const std::string& kod) {
    for (const auto& d : DURUM_KODLARI)
        if (kod == d.kod) return d.durum;
    throw std::invalid_argument("tanınmayan zil sonucu: '" + kod + "'");
}

std::string ZilCalmasi::ses() const {
    const std::u8string ad = yol.filename().u8string();
    return std::string(ad.begin(), ad.end());
}

ZilCalmasi yedekli_cal(const CalmaIslevi& cal, const std::filesystem::path& secilen,
                       const std::filesystem::path& yedek, int seviye) {
    const CalmaDenemesi ilk = cal(secilen, seviye);
    if (ilk) return {ZilDurumu::Calindi, CalmaNedeni::Yok, secilen, seviye, ilk.cikis_notu};
    // Held for an alarm: the built-in sound would be held the same way.
    if (ilk.neden == CalmaNedeni::Tatbikat)
        return {ZilDurumu::Susturuldu, CalmaNedeni::Tatbikat, secilen, seviye, {}};
    // The chosen sound may be the built-in one itself; a second try would fail the same way.
    if (yedek != secilen) {
        const CalmaDenemesi ikinci = cal(yedek, seviye);
        if (ikinci) return {ZilDurumu::Yedekle, ilk.neden, yedek, seviye, ikinci.cikis_notu};
        if (ikinci.neden == CalmaNedeni::AygitYok)
            return {ZilDurumu::Calinamadi, CalmaNedeni::AygitYok, secilen, seviye,
                    ikinci.cikis_notu};
    }
    return {ZilDurumu::Calinamadi, ilk.neden, secilen, seviye, ilk.cikis_notu};
}

ZilCalmasi tur_zilini_cal(const Depo& depo, const ZilTuru& tur, const CalmaIslevi& cal) {
    const CalinacakSes ses = tur_sesi(depo, tur);
    return yedekli_cal(cal, ses.yol, paketli_dizin() / tur.varsayilan_ses, ses.seviye);
}

namespace {

// RFC 4180: a field holding the separator, a quote or a line break is quoted, its quotes doubled.
// A text a spreadsheet would take for a formula (a label "=HYPERLINK(...)" from a restored backup)
// gets a leading apostrophe, so it shows as the text it is.
std::string alan(const std::string& ham) {
    const bool formul_gibi =
        !ham.empty() && std::string_view("=+-@\t\r").find(ham[0]) != std::string_view::npos;
    const std::string metin = formul_gibi ? "'" + ham : ham;
    if (metin.find_first_of(";\"\r\n") == std::string::npos) return metin;
    std::string sonuc = "\"";
    for (char c : metin) {
        if (c == '"') sonuc += '"';
        sonuc += c;
    }
    return sonuc + "\"";
}

// "YYYY-MM-DD" as "DD.MM.YYYY"; any other text stays as it is.
std::string gosterilen_tarih(const std::string& tarih) {
    if (tarih.size() != 10 || tarih[4] != '-' || tarih[7] != '-') return tarih;
    return tarih.substr(8, 2) + "." + tarih.substr(5, 2) + "." + tarih.substr(0, 4);
}

}  // namespace

std::string gecmis_csv(const std::vector<CalmaKaydi>& kayitlar) {
    std::string csv = "\xEF\xBB\xBF";
    csv += "Tarih;Saat;Zil;Ses;Seviye;Sonuç;Neden\r\n";
    for (const CalmaKaydi& k : kayitlar) {
        // zaman is "YYYY-MM-DD HH:MM": the date and the time go into columns of their own.
        const size_t bosluk = k.zaman.find(' ');
        const std::string tarih = k.zaman.substr(0, bosluk);
        const std::string saat = bosluk == std::string::npos ? "" : k.zaman.substr(bosluk + 1);
        csv += alan(gosterilen_tarih(tarih)) + ";" + alan(saat) + ";" + alan(k.etiket) + ";" +
               alan(k.ses) + ";" + std::to_string(k.seviye) + ";" + alan(durum_metni(k.durum)) +
               ";" + alan(k.neden) + "\r\n";
    }
    return csv;
}

}  // namespace vz
