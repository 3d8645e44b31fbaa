#pragma once
// One copy of the program per user and data folder, and one ringing copy per computer. The first
// copy holds a lock file in the data folder and listens on a local channel named for the user and
// the folder; a later copy (a second click on the icon, the start-up entry plus a manual start)
// finds the lock held, asks the first through the channel to show its window and ends, without
// opening the store or starting a scheduler. Two copies would ring every bell twice.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "sistem/zil_kilidi.h"

namespace vz {

class TekKopya : public QObject {
    Q_OBJECT
  public:
    enum class Sonuc {
        Ilk,             // this copy goes on and rings
        OtekiGosterdi,   // the running copy shows its window; this one ends
        OtekiCevapsiz,   // a copy holds the lock but did not answer in time
        BaskaOturumda,   // the bell rings in another user's session of this computer
        BuOturumda,      // the bell rings from a copy of this session on another data folder
        KilitAlinamadi,  // the lock file could not be made
    };

    // Long enough for a first copy that is still building its window on a slow, busy computer.
    static constexpr std::chrono::milliseconds CEVAP_SURESI{30000};
    // How long a holder may stay silent before its process is looked at.
    static constexpr std::chrono::milliseconds SAHIBE_SABIR{3000};

    explicit TekKopya(const std::filesystem::path& veri_klasoru,
                      std::chrono::milliseconds cevap_suresi = CEVAP_SURESI);
    ~TekKopya() override;

    // Takes the lock, or asks the copy holding it to show its window. Blocks up to the answer
    // time while a running copy is asked.
    Sonuc baslat();

    enum class Kapatma {
        Kapandi,    // the running copy quit and let go of its lock
        Yoktu,      // no copy ran
        Kapanmadi,  // a copy runs but did not quit in time (an older one, or hung)
    };
    // Asks the copy that runs on this data folder to quit, as the installer does before it
    // replaces the program's files, and waits up to `sure` for it to end. Takes no lock.
    Kapatma kapatmasini_iste(std::chrono::milliseconds sure);

    enum class Iletim {
        Alindi,    // the running copy took the request
        Yoktu,     // no copy ran
        Cevapsiz,  // a copy runs but did not take it in time (an older one, or hung)
    };
    // Asks the copy that runs on this data folder to play the drill alarm `kod` (a name of
    // TATBIKAT_SINYALLERI) at once. Takes no lock.
    Iletim tatbikat_gonder(const std::string& kod, std::chrono::milliseconds sure);

    // The lock file and the channel, as this copy uses them.
    QString kilit_yolu() const { return kilit_.fileName(); }
    const QString& kanal() const { return kanal_; }

  signals:
    // A later copy asked for the window.
    void goster_istendi();
    // The installer asked this copy to quit.
    void kapatma_istendi();
    // A later copy's command line asked for a drill alarm, by its command-line name.
    void tatbikat_istendi(const QString& kod);

  private:
    Sonuc ilk_ol();
    bool otekine_sor(const char* istek, std::chrono::milliseconds kalan);
    // Whether no live copy holds the lock; a stale lock is cleared on the way.
    bool kimse_yok();
    // Whether the lock's holder is gone, as far as can be told; `cevapsiz` once it has not
    // answered for a while.
    bool kilit_bayat(bool cevapsiz) const;
    void baglanti_geldi();

    QLockFile kilit_;
    QString kanal_;
    std::chrono::milliseconds cevap_suresi_;
    std::unique_ptr<ZilKilidi> zil_kilidi_;
    QLocalServer sunucu_;
};

// The channel's name for a data folder: the same for every copy of one user on that folder.
QString kanal_adi(const std::filesystem::path& veri_klasoru);

}  // namespace vz
