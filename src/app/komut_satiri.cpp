/*
 * Turns the argument list into a KomutSatiri and answers the commands that end the program at
 * once. komut_satirini_coz registers this program's options and Qt's own hidden ones on one
 * QCommandLineParser, refuses a line it cannot read with status 2 and the help text, then fills
 * the result in a fixed order: help or version first, then --gun and --tatbikat only while no
 * status is set. komut_satirini_yanitla writes the collected text, prints a date's bells from a
 * read-only store for --gun, and returns the status.
 */
#include "komut_satiri.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <vector>

#include "depo/depo.h"
#include "konsol.h"
#include "ortak/saat_ayarlari.h"
#include "ortak/sabitler.h"
#include "sistem/yollar.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/tatbikat.h"

namespace vz {

namespace {

// Qt's own options, which QApplication takes out of the command line itself; they are known here
// so that the desktop's session restore (-session) or a developer's -platform does not end the
// program. Hidden from the help: they are Qt's.
const char* const QT_DEGERLI[] = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "display",
    "geometry",      "name",
    "visual",        "cmap",
    "style",         "stylesheet",
};
// Qt's options that take no value, registered as plain flags.
const char* const QT_ANAHTAR[] = {"reverse", "widgetcount", "sync", "nograb", "dograb"};

// This program's options with their Turkish help texts; gorunen gives them in help order, while
// `qt` is filled by the constructor and never shown.
struct Secenekler {
    QCommandLineOption yardim{{"h", "help", "?"}, "Bu yardımı gösterir."};
    QCommandLineOption surum{{"v", "version"}, "Programın adını ve sürümünü gösterir."};
    QCommandLineOption kucuk{"minimized", "Pencereyi göstermeden, sistem tepsisinde başlar."};
    QCommandLineOption kapat{"kapat", "Açık olan Velmora Zil'i kapatır ve kapanmasını bekler."};
    QCommandLineOption tatbikat{"tatbikat",
                                "Açık olan Velmora Zil'e o alarmı hemen çaldırır: deprem, yangin, "
                                "tahliye ya da bitti (tehlike geçti).",
                                "ad"};
    QCommandLineOption gun{"gun", "O tarihte (YYYY-AA-GG) çalacak zilleri yazar.", "tarih"};
    QCommandLineOption saat{"saat-denetle",
                            "Saati verilen (ya da ayarlardaki) saat sunucularına sorar, farkı tek "
                            "satır yazar. Argümanlar: [sunucu[:port] …]"};
    std::vector<QCommandLineOption> qt;

    Secenekler() {
        // Each valued Qt option gets a value name and no description, so "-platform xcb" takes
        // "xcb" as its value instead of leaving it as a positional argument.
        for (const char* ad : QT_DEGERLI) qt.emplace_back(ad, QString(), "deger");
        for (const char* ad : QT_ANAHTAR) qt.emplace_back(ad);
        for (QCommandLineOption& s : qt) s.setFlags(QCommandLineOption::HiddenFromHelp);
    }
    std::vector<const QCommandLineOption*> gorunen() const {
        return {&yardim, &surum, &kucuk, &kapat, &tatbikat, &gun, &saat};
    }
};

// "-h" for a letter, "--help" for a word.
QString yazilis(const QString& ad) { return (ad.size() == 1 ? "-" : "--") + ad; }

// Names are padded left-aligned to 18 characters; "?" is left out and a value name is upper-cased,
// so a line reads "--gun TARIH" followed by its description.
QString yardim_metni(const QString& program, const Secenekler& secenekler) {
    QString metin = QString("Kullanım: %1 [seçenekler]\n").arg(program);
    metin += QString("%1, okulun zilini haftalık programa göre okulun bilgisayarından çalar.\n\n")
                 .arg(APP_NAME);
    metin += "Seçenekler:\n";
    for (const QCommandLineOption* s : secenekler.gorunen()) {
        QStringList adlar;
        for (const QString& ad : s->names())
            if (ad != "?")
                adlar << yazilis(ad) +
                             (s->valueName().isEmpty() ? "" : " " + s->valueName().toUpper());
        metin += QString("  %1%2\n").arg(adlar.join(", "), -18).arg(s->description());
    }
    metin += "\nQt'nin kendi seçenekleri (-platform, -session gibi) Qt'ye geçer.\n";
    return metin;
}

// What is wrong with a command line the parser refused, in Turkish.
QString hata_nedeni(const QCommandLineParser& ayristirici, const QStringList& argumanlar,
                    const Secenekler& secenekler) {
    // Only the first unknown name is reported, with the dashes of its spelling restored by
    // yazilis.
    if (!ayristirici.unknownOptionNames().isEmpty())
        return "bilinmeyen seçenek: " + yazilis(ayristirici.unknownOptionNames().first());
    // Otherwise an option took a value it has none of, or missed the one it needs.
    for (int i = 1; i < argumanlar.size(); ++i) {
        const QString& arguman = argumanlar[i];
        if (arguman == "--") break;
        if (!arguman.startsWith('-')) continue;
        // Strips one or two dashes and any "=value": "--minimized=1" gives "minimized", a visible
        // option, so the check below reports that it takes no value.
        const QString ad = arguman.mid(arguman.startsWith("--") ? 2 : 1).section('=', 0, 0);
        for (const QCommandLineOption* s : secenekler.gorunen())
            if (s->names().contains(ad) && arguman.contains('='))
                return QString("%1 seçeneği değer almaz: %2").arg(yazilis(ad), arguman);
        // A dash argument that ends the line without "=" is taken as an option left without its
        // value, as in "velmora-zil --gun".
        if (i == argumanlar.size() - 1 && !arguman.contains('='))
            return QString("%1 seçeneğinin ardından bir değer gelmeli").arg(arguman);
    }
    // Nothing more specific found: the whole line after the program name is quoted back.
    return "komut satırı anlaşılamadı: " + argumanlar.mid(1).join(' ');
}

}  // namespace

KomutSatiri komut_satirini_coz(const QStringList& argumanlar) {
    const Secenekler secenekler;
    QCommandLineParser ayristirici;
    // Qt's options are single-dash words (-platform); ours read the same with one dash or two.
    ayristirici.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption* s : secenekler.gorunen()) ayristirici.addOption(*s);
    for (const QCommandLineOption& s : secenekler.qt) ayristirici.addOption(s);

    // Only the file name of the program's path goes into messages; an empty list falls back to
    // "velmora-zil".
    const QString program =
        argumanlar.isEmpty() ? "velmora-zil" : QFileInfo(argumanlar.first()).fileName();
    // Every refusal ends with status 2, the reason prefixed by the program's name and followed by
    // the full help text, all on standard error.
    const auto yanlis = [&](const QString& neden) {
        KomutSatiri sonuc;
        sonuc.cikis = 2;
        sonuc.hata = QString("%1: %2\n\n").arg(program, neden) + yardim_metni(program, secenekler);
        return sonuc;
    };
    if (!ayristirici.parse(argumanlar))
        return yanlis(hata_nedeni(ayristirici, argumanlar, secenekler));
    const bool saat_denetle = ayristirici.isSet(secenekler.saat);
    // Positional arguments are accepted only as --saat-denetle's server list.
    if (!saat_denetle && !ayristirici.positionalArguments().isEmpty())
        return yanlis("beklenmeyen argüman: " + ayristirici.positionalArguments().first());

    KomutSatiri sonuc;
    // Help wins over version when both are given; each sets status 0.
    if (ayristirici.isSet(secenekler.yardim)) {
        sonuc.cikis = 0;
        sonuc.cikti = yardim_metni(program, secenekler);
    } else if (ayristirici.isSet(secenekler.surum)) {
        sonuc.cikis = 0;
        sonuc.cikti = QString("%1 %2\n").arg(APP_NAME, VERSION);
    }
    // `!sonuc.cikis` tests whether a status is set at all, so after help or version (status 0)
    // --gun is neither checked nor used.
    if (ayristirici.isSet(secenekler.gun) && !sonuc.cikis) {
        const std::string tarih = ayristirici.value(secenekler.gun).toStdString();
        // The date is checked here and kept as text; komut_satirini_yanitla parses it again and
        // relies on this check.
        if (!tarihin_gunu(tarih))
            return yanlis(QString("geçersiz tarih: %1 (YYYY-AA-GG biçiminde olmalı, örneğin "
                                  "2027-05-19)")
                              .arg(QString::fromStdString(tarih)));
        sonuc.gun = tarih;
        // Status 0 makes main answer --gun on the console and end without opening the window.
        sonuc.cikis = 0;
    }
    if (ayristirici.isSet(secenekler.tatbikat) && !sonuc.cikis) {
        const std::string ad = ayristirici.value(secenekler.tatbikat).toStdString();
        // --tatbikat sets no status: main passes the checked name to the running copy.
        if (!tatbikat_sinyali(ad))
            return yanlis(QString("bilinmeyen tatbikat: %1 (deprem, yangin, tahliye ya da bitti "
                                  "olmalı)")
                              .arg(QString::fromStdString(ad)));
        sonuc.tatbikat = ad;
    }
    sonuc.tepside_basla = ayristirici.isSet(secenekler.kucuk);
    sonuc.kapat = ayristirici.isSet(secenekler.kapat);
    // An empty server list is accepted and still sets the optional, so the check runs with the
    // servers of the setting.
    if (saat_denetle && !sonuc.cikis) {
        const QString sunucular = ayristirici.positionalArguments().join(' ');
        if (!sunucular.isEmpty() && !saat_sunuculari_coz(sunucular.toStdString()))
            return yanlis("saat sunucusu anlaşılamadı: " + sunucular +
                          " (ad ya da ad:port yazın, örneğin 0.pool.ntp.org:123)");
        sonuc.saat_denetle = ayristirici.positionalArguments();
    }
    return sonuc;
}

KomutSatiri komut_satirini_oku(int argc, char** argv) {
    QStringList argumanlar;
    // Arguments are read in the system's local encoding, the program's name first.
    for (int i = 0; i < argc; ++i) argumanlar << QString::fromLocal8Bit(argv[i]);
    return komut_satirini_coz(argumanlar);
}

int komut_satirini_yanitla(const KomutSatiri& komut, const std::filesystem::path& vt) {
    // Help, version or error text goes out before --gun's list.
    if (!komut.cikti.isEmpty()) konsola_yaz(komut.cikti.toStdString(), false);
    if (!komut.hata.isEmpty()) konsola_yaz(komut.hata.toStdString(), true);
    if (komut.gun) {
        std::error_code hata;
        // The store is looked for first so that a missing database gets its own message naming the
        // path, with status 1.
        if (!std::filesystem::exists(vt, hata)) {
            konsola_yaz("Zil programı bulunamadı (" + yol_metni(vt) +
                            "): Velmora Zil bu bilgisayarda henüz hiç açılmamış.\n",
                        true);
            return 1;
        }
        try {
            const Depo depo(vt, Depo::SaltOkunur{});
            // The date was validated when the line was read, so the optional from tarihin_gunu is
            // dereferenced without a test.
            konsola_yaz(gun_ciktisi(gunu_coz(depo.gun_plani_verisi(), *tarihin_gunu(*komut.gun))),
                        false);
        } catch (const std::exception& h) {
            konsola_yaz(std::string("Zil programı okunamadı: ") + h.what() + "\n", true);
            return 1;
        }
    }
    // A command that set no status answers 0.
    return komut.cikis.value_or(0);
}

// The data directory's path is built only for --gun; otherwise an empty path is passed and never
// read.
int komut_satirini_yanitla(const KomutSatiri& komut) {
    // Only --gun reads the store, and even it makes no data folder.
    return komut_satirini_yanitla(
        komut, komut.gun ? veri_dizini_yeri() / "velmora_zil.db" : std::filesystem::path());
}

}  // namespace vz
