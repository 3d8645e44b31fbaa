#include "tek_kopya.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>
#include <cstdio>

#include "sistem/platform.h"
#include "sistem/yollar.h"
#include "zamanlama/tatbikat.h"

namespace vz {

namespace {

constexpr char ISTEK[] = "goster\n";
constexpr char KAPAT[] = "kapat\n";
constexpr char CEVAP[] = "tamam\n";
// Followed by the alarm's name and a line break.
constexpr char TATBIKAT[] = "tatbikat ";
constexpr int DENEME_ARASI_MS = 100;

void gunluge_yaz(const QString& metin) {
    std::fprintf(stderr, "Velmora Zil: %s\n", metin.toUtf8().constData());
    std::fflush(stderr);
}

QString yol_yazisi(const std::filesystem::path& yol) {
    return QString::fromStdString(yol_metni(yol));
}

// Whether a program file is this program's, by its name without folder or extension: an update
// or another install folder is still this program.
bool bu_program_mi(const std::filesystem::path& program) {
    const QString ad = QFileInfo(yol_yazisi(program)).completeBaseName();
    const QString biz = QFileInfo(yol_yazisi(platform::calisan_program())).completeBaseName();
    return ad.compare(biz, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString kanal_adi(const std::filesystem::path& veri_klasoru) {
    // Hashed, so the name stays short enough for a socket path and holds no odd letters. The
    // user's name keeps two users apart where the channels share one folder (/tmp).
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    ozet.addData(qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME")).toUtf8());
    ozet.addData(QByteArrayView("\n"));
    ozet.addData(yol_yazisi(std::filesystem::absolute(veri_klasoru)).toUtf8());
    return "velmora-zil-" + QString::fromLatin1(ozet.result().toHex().left(24));
}

TekKopya::TekKopya(const std::filesystem::path& veri_klasoru,
                   std::chrono::milliseconds cevap_suresi)
    : kilit_(yol_yazisi(veri_klasoru / "velmora_zil.kilit")),
      kanal_(kanal_adi(veri_klasoru)),
      cevap_suresi_(cevap_suresi) {
    // The lock is held for the whole run: only a holder that is gone (its process ended, the
    // computer restarted) makes it stale, never its age.
    kilit_.setStaleLockTime(0);
    connect(&sunucu_, &QLocalServer::newConnection, this, &TekKopya::baglanti_geldi);
}

TekKopya::~TekKopya() = default;

TekKopya::Sonuc TekKopya::baslat() {
    const QDeadlineTimer son(cevap_suresi_);
    const QDeadlineTimer sabir(std::min(cevap_suresi_, SAHIBE_SABIR));
    bool devralindi = false;
    for (;;) {
        // A lock left by a copy that was killed is found stale here and taken over.
        if (kilit_.tryLock(0)) return ilk_ol();
        if (kilit_.error() != QLockFile::LockFailedError) return Sonuc::KilitAlinamadi;
        // Once only: a lock that comes back at once is held by a live copy after all.
        if (!devralindi && kilit_bayat(sabir.hasExpired())) {
            devralindi = true;
            kilit_.removeStaleLockFile();
            continue;
        }
        const auto kalan = std::chrono::milliseconds(son.remainingTime());
        if (otekine_sor(ISTEK, kalan)) return Sonuc::OtekiGosterdi;
        // The holder may be starting (not listening yet) or ending (the lock soon free).
        if (son.hasExpired()) return Sonuc::OtekiCevapsiz;
        QThread::msleep(DENEME_ARASI_MS);
    }
}

TekKopya::Sonuc TekKopya::ilk_ol() {
    zil_kilidi_ = std::make_unique<ZilKilidi>();
    switch (zil_kilidi_->durum()) {
        case ZilKilidi::Durum::BaskaOturumda:
        case ZilKilidi::Durum::BuOturumda: {
            const Sonuc sonuc = zil_kilidi_->durum() == ZilKilidi::Durum::BaskaOturumda
                                    ? Sonuc::BaskaOturumda
                                    : Sonuc::BuOturumda;
            zil_kilidi_.reset();
            kilit_.unlock();
            return sonuc;
        }
        case ZilKilidi::Durum::Denetlenemedi:
            // Better a bell that might ring twice than one that never rings.
            gunluge_yaz(QString("Başka oturumlarda çalışan kopyalar denetlenemedi (%1); bu kopya "
                                "zilleri çalacak.")
                            .arg(QString::fromStdString(zil_kilidi_->hata())));
            break;
        case ZilKilidi::Durum::Alindi:
            break;
    }
    // A channel left by a killed copy is ours to replace: the lock says no other copy runs.
    QLocalServer::removeServer(kanal_);
    sunucu_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!sunucu_.listen(kanal_))
        gunluge_yaz(QString("Kopyalar arası kanal açılamadı (%1); yeniden açılan bir kopya bu "
                            "pencereyi gösteremeyecek, ama zilleri de çalmayacak.")
                        .arg(sunucu_.errorString()));
    return Sonuc::Ilk;
}

bool TekKopya::kilit_bayat(bool cevapsiz) const {
    qint64 pid = 0;
    QString makine;
    if (!kilit_.getLockInfo(&pid, &makine, nullptr)) return false;
    // A data folder shared with another computer: its processes cannot be seen from here.
    // (Qt names the computer by COMPUTERNAME on Windows and by its host name elsewhere.)
    if (!makine.isEmpty() && makine != QSysInfo::machineHostName() &&
        makine != qEnvironmentVariable("COMPUTERNAME"))
        return false;
    // Process numbers are reused: after a restart, or in a new Wine session, this very copy may
    // get the number of the one that was killed. Qt takes that lock for a live holder's.
    if (pid == QCoreApplication::applicationPid()) return true;
    if (!cevapsiz) return false;
    // A holder that does not answer: taken over when it is gone or is another program; a live
    // copy of this program that hangs is left alone, since two copies would ring twice.
    const std::optional<std::filesystem::path> program = platform::surecin_programi(pid);
    if (!program) return true;
    return !program->empty() && !bu_program_mi(*program);
}

// Free (or only held by a copy that is gone): nothing runs.
bool TekKopya::kimse_yok() {
    if (kilit_bayat(true)) kilit_.removeStaleLockFile();
    // A lock file that cannot even be made (no data folder yet) is held by nobody.
    if (!kilit_.tryLock(0)) return kilit_.error() != QLockFile::LockFailedError;
    kilit_.unlock();
    return true;
}

TekKopya::Iletim TekKopya::tatbikat_gonder(const std::string& kod, std::chrono::milliseconds sure) {
    const QDeadlineTimer son(sure);
    if (kimse_yok()) return Iletim::Yoktu;
    const std::string istek = TATBIKAT + kod + "\n";
    // The holder may be starting and not listen yet: asked again until it answers or is gone.
    while (!otekine_sor(istek.c_str(), std::chrono::milliseconds(son.remainingTime()))) {
        if (kimse_yok()) return Iletim::Yoktu;
        if (son.hasExpired()) return Iletim::Cevapsiz;
        QThread::msleep(DENEME_ARASI_MS);
    }
    return Iletim::Alindi;
}

TekKopya::Kapatma TekKopya::kapatmasini_iste(std::chrono::milliseconds sure) {
    const QDeadlineTimer son(sure);
    const auto bos_mu = [this] { return kimse_yok(); };
    if (bos_mu()) return Kapatma::Yoktu;
    // The holder may be starting and not listen yet: asked again until it answers or is gone.
    while (!otekine_sor(KAPAT, std::chrono::milliseconds(son.remainingTime()))) {
        if (bos_mu()) return Kapatma::Kapandi;
        if (son.hasExpired()) return Kapatma::Kapanmadi;
        QThread::msleep(DENEME_ARASI_MS);
    }
    // The copy lets go of its lock as its very last step.
    while (!bos_mu()) {
        if (son.hasExpired()) return Kapatma::Kapanmadi;
        QThread::msleep(DENEME_ARASI_MS);
    }
    return Kapatma::Kapandi;
}

bool TekKopya::otekine_sor(const char* istek, std::chrono::milliseconds kalan) {
    QLocalSocket soket;
    soket.connectToServer(kanal_);
    const int ms = static_cast<int>(std::max<long long>(kalan.count(), 1));
    if (!soket.waitForConnected(std::min(ms, 1000))) return false;
    soket.write(istek);
    if (!soket.waitForBytesWritten(ms)) return false;
    const QDeadlineTimer son(kalan);
    while (!soket.canReadLine()) {
        if (son.hasExpired() || !soket.waitForReadyRead(static_cast<int>(son.remainingTime())))
            return false;
    }
    return soket.readLine() == CEVAP;
}

void TekKopya::baglanti_geldi() {
    while (QLocalSocket* soket = sunucu_.nextPendingConnection()) {
        connect(soket, &QLocalSocket::disconnected, soket, &QObject::deleteLater);
        connect(soket, &QLocalSocket::readyRead, this, [this, soket] {
            while (soket->canReadLine()) {
                const QByteArray satir = soket->readLine();
                if (satir.startsWith(TATBIKAT) && satir.endsWith('\n')) {
                    const QByteArray kod = satir.mid(sizeof TATBIKAT - 1).chopped(1);
                    // An alarm this copy does not know gets no answer: the sender says so.
                    if (!tatbikat_sinyali(kod.toStdString())) continue;
                    soket->write(CEVAP);
                    soket->flush();
                    emit tatbikat_istendi(QString::fromLatin1(kod));
                    continue;
                }
                if (satir != ISTEK && satir != KAPAT) continue;
                // Answered first: the quit may end this process before another turn.
                soket->write(CEVAP);
                soket->flush();
                if (satir == ISTEK)
                    emit goster_istendi();
                else
                    emit kapatma_istendi();
            }
        });
    }
}

}  // namespace vz
