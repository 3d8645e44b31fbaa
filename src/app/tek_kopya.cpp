#include "tek_kopya.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <cstdio>

#include "config.h"

namespace vz {

namespace {

constexpr char ISTEK[] = "goster\n";
constexpr char CEVAP[] = "tamam\n";
constexpr int DENEME_ARASI_MS = 100;

void gunluge_yaz(const QString& metin) {
    std::fprintf(stderr, "Velmora Zil: %s\n", metin.toUtf8().constData());
    std::fflush(stderr);
}

QString yol_yazisi(const std::filesystem::path& yol) {
    return QString::fromStdString(yol_metni(yol));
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
    for (;;) {
        // A lock left by a copy that was killed is found stale here and taken over.
        if (kilit_.tryLock(0)) return ilk_ol();
        if (kilit_.error() != QLockFile::LockFailedError) return Sonuc::KilitAlinamadi;
        const auto kalan = std::chrono::milliseconds(son.remainingTime());
        if (otekine_sor(kalan)) return Sonuc::OtekiGosterdi;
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

bool TekKopya::otekine_sor(std::chrono::milliseconds kalan) {
    QLocalSocket soket;
    soket.connectToServer(kanal_);
    const int ms = static_cast<int>(std::max<long long>(kalan.count(), 1));
    if (!soket.waitForConnected(std::min(ms, 1000))) return false;
    soket.write(ISTEK);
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
                if (soket->readLine() != ISTEK) continue;
                emit goster_istendi();
                soket->write(CEVAP);
                soket->flush();
            }
        });
    }
}

}  // namespace vz
