// Draws Velmora Zil's delivered images.
//
// Usage:
//   gorsel_uret <assets-dir> <icon-theme-dir> <installer-dir>
//     into <assets-dir>:
//       icon.ico        the program icon: 16, 24, 32, 48, 64, 128 and 256 px
//       logo.png        for a white card: drawn at 240x174, written at twice that
//       logo_light.png  for the dark sidebar: drawn at 200x145, written at twice that
//       isaretler/*.png the pages' small marks (ceremony flag, speaker, the portals' marks):
//                       drawn in a 32x32 box, written at twice that
//     into <icon-theme-dir>, for the desktop's icon theme on Linux:
//       <n>.png         the same icon alone at each of those sizes
//       velmora-zil.svg the icon drawn without the pixel grid, for any other size
//     into <installer-dir>, for the Windows installer (24-bit BMP, as its wizard pages load them):
//       sihirbaz.bmp    the welcome and finish pages' picture, 164x314
//       baslik.bmp      the other pages' header picture, 150x57
//
// The files are committed assets, so every run must give the same bytes: all shapes are fixed
// paths, the lettering is Open Sans loaded from its own files and drawn as unhinted outlines, and
// neither the PNG, the ICO nor the BMP bytes carry a time stamp.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QColor kTuruncu(0xE8, 0xA1, 0x1C);
const QColor kTuruncuKenar(0xC6, 0x85, 0x0F);
const QColor kKrem(0xFF, 0xF8, 0xEA);
const QColor kAcikYazi(0xF4, 0xF1, 0xEC);
const QColor kKoyuYazi(0x3A, 0x24, 0x17);

constexpr const char* kYaziKlasoru = "/usr/share/fonts/truetype/open-sans/";

// The bell, designed in a 100x100 box and placed with `k` px per unit, the box's top centre at
// (`ox`, `oy`): a domed body flaring to a rolled lip, a knob on top and the clapper below the
// lip. With `izgara` the lip, the clapper and the knob sit on whole pixels, at least one pixel
// apart, so that the 24 and 32 px icons stay sharp.
QPainterPath zil_yolu(double k, double ox, double oy, bool izgara) {
    const auto x = [&](double d) { return ox + k * (d - 50); };
    const auto y = [&](double d) { return oy + k * d; };
    const auto oturt = [&](double v) { return izgara ? std::round(v) : v; };
    const double en_az = izgara ? 1 : 0;

    const double dudak_ust = oturt(y(70));
    const double dudak_alt = std::max(dudak_ust + en_az, oturt(y(79)));
    const double dudak_yari = std::max(oturt(k * 36), oturt(k * 31) + en_az);
    const double tokmak_ust = std::max(dudak_alt + en_az, oturt(y(82)));
    const double tokmak_alt = std::max(tokmak_ust + en_az, oturt(y(96)));
    const double tokmak_yari = std::max(izgara ? 1.0 : 0.0, oturt(k * 7));
    const double topuz_ust = oturt(y(11.5));
    const double topuz_yari = std::max(izgara ? 1.0 : 0.0, oturt(k * 5.5));

    const double govde_alt = (dudak_ust + dudak_alt) / 2;
    QPainterPath govde;
    govde.moveTo(x(19), govde_alt);
    govde.cubicTo(x(26), y(68), x(28.5), y(60), x(28.5), y(48));
    govde.cubicTo(x(28.5), y(32), x(37.5), y(21), x(50), y(21));
    govde.cubicTo(x(62.5), y(21), x(71.5), y(32), x(71.5), y(48));
    govde.cubicTo(x(71.5), y(60), x(74), y(68), x(81), govde_alt);
    govde.closeSubpath();

    QPainterPath parca;
    const double dudak_r = (dudak_alt - dudak_ust) / 2;
    parca.addRoundedRect(QRectF(ox - dudak_yari, dudak_ust, 2 * dudak_yari, dudak_alt - dudak_ust),
                         dudak_r, dudak_r);
    parca.addRoundedRect(QRectF(ox - topuz_yari, topuz_ust, 2 * topuz_yari, y(22) - topuz_ust),
                         topuz_yari, topuz_yari);
    // A clapper of two or three pixels rounded fully would be a grey smudge: soften it only.
    const double tokmak_r = izgara && tokmak_alt - tokmak_ust < 4 ? 0.5 : tokmak_yari;
    parca.addRoundedRect(
        QRectF(ox - tokmak_yari, tokmak_ust, 2 * tokmak_yari, tokmak_alt - tokmak_ust), tokmak_r,
        tokmak_r);
    return govde.united(parca).simplified();
}

// Two short arcs on each side of the bell's shoulders, placed like `zil_yolu`: it is ringing.
QPainterPath dalga_yolu(double k, double ox, double oy) {
    QPainterPath dalgalar;
    for (double r : {38.0, 47.0}) {
        const QRectF kutu(50 - r, 50 - r, 2 * r, 2 * r);
        dalgalar.arcMoveTo(kutu, 25);
        dalgalar.arcTo(kutu, 25, 35);
        dalgalar.arcMoveTo(kutu, 120);
        dalgalar.arcTo(kutu, 120, 35);
    }
    QPainterPathStroker kalem;
    kalem.setWidth(4.5);
    kalem.setCapStyle(Qt::RoundCap);
    QTransform t;
    t.translate(ox, oy);
    t.scale(k, k);
    t.translate(-50, 0);
    return t.map(kalem.createStroke(dalgalar));
}

QImage bos_resim(int en, int boy) {
    QImage resim(en, boy, QImage::Format_ARGB32_Premultiplied);
    resim.fill(Qt::transparent);
    return resim;
}

// At 16 px a drawn outline blurs into a triangle, so the bell is set pixel by pixel: X is cream,
// + half-covered cream.
constexpr const char* kKucukZil[] = {
    "................",  //
    "................",  //
    ".......XX.......",  //
    ".....+XXXX+.....",  //
    ".....XXXXXX.....",  //
    ".....XXXXXX.....",  //
    ".....XXXXXX.....",  //
    ".....XXXXXX.....",  //
    "....+XXXXXX+....",  //
    "....XXXXXXXX....",  //
    "..+XXXXXXXXXX+..",  //
    "..XXXXXXXXXXXX..",  //
    "................",  //
    ".......XX.......",  //
    "................",  //
    "................",  //
};

void kucuk_zil_ciz(QPainter& p) {
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = kKucukZil[y][x];
            if (c == '.') continue;
            QColor renk = kKrem;
            renk.setAlphaF(c == 'X' ? 1.0f : 0.5f);
            p.fillRect(QRect(x, y, 1, 1), renk);
        }
    }
}

// The icon's shapes at `boyut` px: an orange rounded square with a darker rim, and the cream bell
// (with its arcs from 48 px on). With `izgara` the bell sits on whole pixels.
struct SimgeSekilleri {
    QRectF dis;
    double dis_yaricap;
    QRectF ic;
    double ic_yaricap;
    QPainterPath zil;
};

SimgeSekilleri simge_sekilleri(int boyut, bool izgara) {
    const double s = boyut;
    const double kenar_boslugu = boyut <= 16 ? 0 : std::round(s * 0.03);
    const QRectF dis(kenar_boslugu, kenar_boslugu, s - 2 * kenar_boslugu, s - 2 * kenar_boslugu);
    const double yaricap = dis.width() * 0.2;
    const double cizgi = std::max(1.0, std::round(s / 48));
    const QRectF ic = dis.adjusted(cizgi, cizgi, -cizgi, -cizgi);

    // The bell spans 11.5..96 of its box, and 7..96 with the arcs.
    const bool dalgali = boyut >= 48;
    const double ust = dalgali ? 7 : 11.5;
    const double k = ic.height() * (dalgali ? 0.78 : 0.84) / (96 - ust);
    const double oy = ic.center().y() - k * (ust + 96) / 2;
    QPainterPath zil = zil_yolu(k, s / 2, oy, izgara);
    if (dalgali) zil = zil.united(dalga_yolu(k, s / 2, oy));
    return {dis, yaricap, ic, yaricap - cizgi, zil};
}

QImage simge(int boyut) {
    QImage resim = bos_resim(boyut, boyut);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const SimgeSekilleri sekil = simge_sekilleri(boyut, true);
    p.setBrush(kTuruncuKenar);
    p.drawRoundedRect(sekil.dis, sekil.dis_yaricap, sekil.dis_yaricap);
    p.setBrush(kTuruncu);
    p.drawRoundedRect(sekil.ic, sekil.ic_yaricap, sekil.ic_yaricap);

    if (boyut == 16) {
        kucuk_zil_ciz(p);
    } else {
        p.setBrush(kKrem);
        p.drawPath(sekil.zil);
    }
    p.end();
    return resim;
}

// A number for SVG text: at most three decimals, no trailing zeros, so every run writes the same.
QString svg_sayi(double deger) {
    QString metin = QString::number(deger, 'f', 3);
    while (metin.endsWith('0')) metin.chop(1);
    if (metin.endsWith('.')) metin.chop(1);
    return metin == "-0" ? "0" : metin;
}

QString svg_yolu(const QPainterPath& yol) {
    QStringList parcalar;
    for (int i = 0; i < yol.elementCount(); ++i) {
        const QPainterPath::Element e = yol.elementAt(i);
        const QString nokta = svg_sayi(e.x) + " " + svg_sayi(e.y);
        switch (e.type) {
            case QPainterPath::MoveToElement:
                parcalar << "M" + nokta;
                break;
            case QPainterPath::LineToElement:
                parcalar << "L" + nokta;
                break;
            case QPainterPath::CurveToElement:
                parcalar << "C" + nokta;
                break;
            case QPainterPath::CurveToDataElement:
                parcalar << nokta;
                break;
        }
    }
    return parcalar.join(' ');
}

QString svg_kare(const QRectF& r, double yaricap, const QColor& renk) {
    return QString(R"(  <rect x="%1" y="%2" width="%3" height="%4" rx="%5" fill="%6"/>)")
        .arg(svg_sayi(r.x()), svg_sayi(r.y()), svg_sayi(r.width()), svg_sayi(r.height()),
             svg_sayi(yaricap), renk.name(QColor::HexRgb).toUpper());
}

// The icon for the scalable theme folder: the 256 px design's shapes, free of the pixel grid.
QByteArray simge_svg() {
    const SimgeSekilleri sekil = simge_sekilleri(256, false);
    const QString kural = sekil.zil.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd";
    QStringList satirlar{
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">)",
        svg_kare(sekil.dis, sekil.dis_yaricap, kTuruncuKenar),
        svg_kare(sekil.ic, sekil.ic_yaricap, kTuruncu),
        QString(R"(  <path fill="%1" fill-rule="%2" d="%3"/>)")
            .arg(kKrem.name(QColor::HexRgb).toUpper(), kural, svg_yolu(sekil.zil)),
        "</svg>",
        ""};
    return satirlar.join('\n').toUtf8();
}

QByteArray png_baytlari(const QImage& resim) {
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.convertToFormat(QImage::Format_ARGB32).save(&tampon, "PNG");
    return bayt;
}

void le_ekle(QByteArray& hedef, uint32_t deger, int bayt) {
    for (int i = 0; i < bayt; ++i) hedef.append(static_cast<char>((deger >> (8 * i)) & 0xFF));
}

// An ICO container written by hand: a directory of entries, each pointing at a PNG image.
QByteArray ico_baytlari(const std::vector<int>& boyutlar) {
    std::vector<QByteArray> resimler;
    for (int b : boyutlar) resimler.push_back(png_baytlari(simge(b)));

    QByteArray ico;
    le_ekle(ico, 0, 2);  // reserved
    le_ekle(ico, 1, 2);  // 1 = icon
    le_ekle(ico, static_cast<uint32_t>(boyutlar.size()), 2);
    uint32_t konum = 6 + 16 * static_cast<uint32_t>(boyutlar.size());
    for (size_t i = 0; i < boyutlar.size(); ++i) {
        const uint32_t kenar = boyutlar[i] >= 256 ? 0 : static_cast<uint32_t>(boyutlar[i]);
        le_ekle(ico, kenar, 1);  // width, 0 = 256
        le_ekle(ico, kenar, 1);  // height
        le_ekle(ico, 0, 1);      // palette size
        le_ekle(ico, 0, 1);      // reserved
        le_ekle(ico, 1, 2);      // colour planes
        le_ekle(ico, 32, 2);     // bits per pixel
        le_ekle(ico, static_cast<uint32_t>(resimler[i].size()), 4);
        le_ekle(ico, konum, 4);
        konum += static_cast<uint32_t>(resimler[i].size());
    }
    for (const QByteArray& r : resimler) ico.append(r);
    return ico;
}

struct Yazi {
    QFont kalin;
    QFont yari_kalin;
};

// Open Sans at 1000 px, so outlines and advances are the font's own design, scaled afterwards.
std::optional<QFont> yazi_tipi(const QString& dosya, QFont::Weight kalinlik) {
    const int kimlik = QFontDatabase::addApplicationFont(QString(kYaziKlasoru) + dosya);
    if (kimlik < 0) return std::nullopt;
    const QStringList aileler = QFontDatabase::applicationFontFamilies(kimlik);
    if (aileler.isEmpty()) return std::nullopt;
    QFont f(aileler.first());
    f.setWeight(kalinlik);
    f.setPixelSize(1000);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    // Another font of the same name elsewhere on the system must not stand in for this file.
    const QByteArray bas = QRawFont(QString(kYaziKlasoru) + dosya, 1000).fontTable("head");
    if (bas.isEmpty() || QRawFont::fromFont(f).fontTable("head") != bas) return std::nullopt;
    return f;
}

// "Velmora Zil" as outlines in the font's units: "Zil" in the semibold face after a space of the
// bold one; `kutu` bounds both.
struct Ad {
    QPainterPath velmora;
    QPainterPath zil;
    QRectF kutu;
};

Ad ad_yollari(const Yazi& yazi) {
    Ad ad;
    ad.velmora.addText(0, 0, yazi.kalin, "Velmora");
    const double zil_x = QFontMetricsF(yazi.kalin).horizontalAdvance("Velmora ");
    ad.zil.addText(zil_x, 0, yazi.yari_kalin, "Zil");
    ad.kutu = ad.velmora.boundingRect().united(ad.zil.boundingRect());
    return ad;
}

// Draws the name scaled to `en` px wide, its top centre at `ust_orta`.
void ad_ciz(QPainter& p, const Ad& ad, double en, QPointF ust_orta, const QColor& velmora_rengi,
            const QColor& zil_rengi) {
    const double olcek = en / ad.kutu.width();
    QTransform t;
    t.translate(ust_orta.x(), ust_orta.y());
    t.scale(olcek, olcek);
    t.translate(-ad.kutu.center().x(), -ad.kutu.top());
    p.setBrush(velmora_rengi);
    p.drawPath(t.map(ad.velmora));
    p.setBrush(zil_rengi);
    p.drawPath(t.map(ad.zil));
}

// The mark above "Velmora Zil", both centred; `en` x `boy` is the logical size, drawn at 2x.
QImage logo(int en, int boy, const Yazi& yazi, const QColor& ad_rengi) {
    QImage resim = bos_resim(2 * en, 2 * boy);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.scale(2, 2);

    const Ad ad = ad_yollari(yazi);
    const double yazi_eni = en * 0.90;
    const double yazi_boyu = ad.kutu.height() * yazi_eni / ad.kutu.width();
    const double isaret_boyu = boy * 0.56;
    const double ara = boy * 0.06;
    const double ust = (boy - isaret_boyu - ara - yazi_boyu) / 2;

    // The bell with its arcs spans 7..96 of its box.
    const double k = isaret_boyu / (96 - 7);
    const double oy = ust - 7 * k;
    p.setBrush(kTuruncu);
    p.drawPath(zil_yolu(k, en / 2.0, oy, false).united(dalga_yolu(k, en / 2.0, oy)));

    ad_ciz(p, ad, yazi_eni, QPointF(en / 2.0, ust + isaret_boyu + ara), ad_rengi, kTuruncu);
    p.end();
    return resim;
}

// The installer's welcome and finish pages' picture, left of their text: the icon's cream bell
// and the name on its orange, the bell's sound spreading in faint rings.
QImage sihirbaz_resmi(const Yazi& yazi) {
    constexpr int en = 164;
    constexpr int boy = 314;
    QImage resim(en, boy, QImage::Format_RGB32);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, 0, boy);
    zemin.setColorAt(0, kTuruncu);
    zemin.setColorAt(1, kTuruncuKenar);
    p.fillRect(resim.rect(), zemin);

    // The bell with its arcs (7..96 of its box) 92 px tall from 64 px down; the rings around the
    // bell's middle.
    const double isaret_boyu = 92;
    const double k = isaret_boyu / (96 - 7);
    const double oy = 64 - 7 * k;
    const QPointF merkez(en / 2.0, oy + 50 * k);
    QColor halka = kKrem;
    for (int i = 0; i < 5; ++i) {
        halka.setAlphaF(0.16f - 0.025f * i);
        p.setPen(QPen(halka, 2));
        p.setBrush(Qt::NoBrush);
        const double r = 70 + 26 * i;
        p.drawEllipse(merkez, r, r);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kKrem);
    p.drawPath(zil_yolu(k, en / 2.0, oy, false).united(dalga_yolu(k, en / 2.0, oy)));

    ad_ciz(p, ad_yollari(yazi), en * 0.80, QPointF(en / 2.0, oy + 96 * k + 22), kKrem, kKoyuYazi);
    p.end();
    return resim;
}

// The header picture at the right of the installer's other pages, on the window's white: the
// icon beside the name.
QImage baslik_resmi(const Yazi& yazi) {
    constexpr int en = 150;
    constexpr int boy = 57;
    QImage resim(en, boy, QImage::Format_RGB32);
    resim.fill(Qt::white);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    constexpr int simge_boyu = 40;
    const int simge_ust = (boy - simge_boyu) / 2;
    p.drawImage(QPoint(4, simge_ust), simge(simge_boyu));

    const Ad ad = ad_yollari(yazi);
    const double yazi_eni = en - simge_boyu - 4 - 8 - 6;
    const double yazi_boyu = ad.kutu.height() * yazi_eni / ad.kutu.width();
    ad_ciz(p, ad, yazi_eni, QPointF(en - 6 - yazi_eni / 2, (boy - yazi_boyu) / 2), kKoyuYazi,
           kTuruncu);
    p.end();
    return resim;
}

// A BMP without an alpha channel, which Qt writes with 24 bits a pixel.
QByteArray bmp_baytlari(const QImage& resim) {
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.convertToFormat(QImage::Format_RGB32).save(&tampon, "BMP");
    return bayt;
}

// The pages' marks. Drawn by the program rather than taken from an emoji font: such a font is not
// on every school PC, and where it is, Qt's fallback into a colour font has crashed under Wine.
const QColor kKirmizi(0xE3, 0x0A, 0x17);
const QColor kBeyaz(0xFF, 0xFF, 0xFF);
const QColor kLacivert(0x24, 0x3B, 0x5E);
const QColor kMavi(0x2F, 0x7F, 0xC8);
const QColor kYesil(0x3C, 0x9A, 0x5F);
const QColor kGri(0x8A, 0x7F, 0x76);
const QColor kKahve(0x7A, 0x4E, 0x2D);

// A crescent and star as on the Turkish flag, on a flag of height `h` whose hoist is at `x0, y0`.
void ay_yildiz(QPainter& p, double x0, double y0, double h) {
    const double r = h * 0.25;
    const QPointF m(x0 + h * 0.5, y0 + h / 2);
    QPainterPath ay;
    ay.addEllipse(m, r, r);
    QPainterPath oyuk;
    oyuk.addEllipse(QPointF(m.x() + r * 0.25, m.y()), r * 0.8, r * 0.8);
    QPainterPath yildiz;
    const QPointF ym(m.x() + r * 1.05, m.y());
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double u = (i % 2 ? 0.4 : 1.0) * r * 0.45;
        const QPointF nokta(ym.x() + u * std::cos(a), ym.y() + u * std::sin(a));
        if (i == 0)
            yildiz.moveTo(nokta);
        else
            yildiz.lineTo(nokta);
    }
    yildiz.closeSubpath();
    p.setBrush(kBeyaz);
    p.drawPath(ay.subtracted(oyuk).united(yildiz));
}

// One of two flags whose poles cross below the cloths; `egim` leans the pole, the cloth flies
// outwards.
void bayrak_ciz(QPainter& p, double egim) {
    p.save();
    p.translate(16, 18);
    p.rotate(egim);
    if (egim < 0) p.scale(-1, 1);
    p.setBrush(kKahve);
    p.drawRoundedRect(QRectF(-1, -15, 2, 29), 1, 1);
    p.setBrush(kKirmizi);
    const QRectF bez(1, -14, 13, 9);
    p.drawRect(bez);
    ay_yildiz(p, bez.left() + 0.5, bez.top(), bez.height());
    p.restore();
}

void toren_ciz(QPainter& p) {
    bayrak_ciz(p, -24);
    bayrak_ciz(p, 24);
}

void hoparlor_ciz(QPainter& p) {
    p.setBrush(kKoyuYazi);
    QPainterPath govde;
    govde.addRoundedRect(QRectF(3, 12, 7, 8), 1.5, 1.5);
    govde.moveTo(8, 12);
    govde.lineTo(16, 5);
    govde.lineTo(16, 27);
    govde.lineTo(8, 20);
    govde.closeSubpath();
    p.drawPath(govde.simplified());
    QPen kalem(kTuruncu, 2.4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    for (double r : {5.0, 10.0})
        p.drawArc(QRectF(16 - r, 16 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    p.setPen(Qt::NoPen);
}

void kep_ciz(QPainter& p) {
    p.setBrush(kLacivert);
    p.drawPath([] {
        QPainterPath alt;
        alt.moveTo(8, 15);
        alt.lineTo(8, 22);
        alt.cubicTo(12, 26, 20, 26, 24, 22);
        alt.lineTo(24, 15);
        alt.closeSubpath();
        return alt;
    }());
    QPainterPath tepe;
    tepe.moveTo(16, 5);
    tepe.lineTo(31, 12);
    tepe.lineTo(16, 19);
    tepe.lineTo(1, 12);
    tepe.closeSubpath();
    p.setBrush(kLacivert.lighter(135));
    p.drawPath(tepe);
    QPen ip(kTuruncu, 1.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(ip);
    p.drawLine(QPointF(16, 12), QPointF(26, 16));
    p.drawLine(QPointF(26, 16), QPointF(26, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(kTuruncu);
    p.drawRoundedRect(QRectF(24.5, 23, 3, 5), 1, 1);
}

void klasor_ciz(QPainter& p) {
    p.setBrush(kTuruncuKenar);
    QPainterPath arka;
    arka.moveTo(3, 8);
    arka.lineTo(12, 8);
    arka.lineTo(14.5, 11);
    arka.lineTo(29, 11);
    arka.lineTo(29, 26);
    arka.lineTo(3, 26);
    arka.closeSubpath();
    p.drawPath(arka);
    p.setBrush(kBeyaz);
    p.drawRect(QRectF(6, 13, 20, 8));
    p.setBrush(kTuruncu);
    p.drawRoundedRect(QRectF(3, 15, 26, 12), 1.5, 1.5);
}

void bina_ciz(QPainter& p) {
    p.setBrush(kGri);
    QPainterPath alinlik;
    alinlik.moveTo(16, 3);
    alinlik.lineTo(30, 10);
    alinlik.lineTo(2, 10);
    alinlik.closeSubpath();
    p.drawPath(alinlik);
    p.drawRect(QRectF(3, 11, 26, 2));
    for (double x : {5.0, 11.0, 18.0, 24.0}) p.drawRect(QRectF(x, 14, 3, 10));
    p.drawRect(QRectF(3, 25, 26, 2));
    p.drawRect(QRectF(1, 28, 30, 2));
}

void kitaplar_ciz(QPainter& p) {
    const struct {
        QRectF kutu;
        QColor renk;
    } kitaplar[] = {
        {QRectF(3, 22, 26, 6), kKirmizi},
        {QRectF(5, 15, 23, 6), kMavi},
        {QRectF(4, 8, 24, 6), kYesil},
    };
    for (const auto& k : kitaplar) {
        p.setBrush(k.renk);
        p.drawRoundedRect(k.kutu, 1.2, 1.2);
        p.setBrush(kKrem);
        p.drawRect(QRectF(k.kutu.right() - 3, k.kutu.top() + 1, 2, k.kutu.height() - 2));
    }
}

void kure_ciz(QPainter& p) {
    p.setBrush(kMavi);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    QPen cizgi(kBeyaz, 1.4);
    p.setPen(cizgi);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 5.5, 13);
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(5.5, 9.5), QPointF(26.5, 9.5));
    p.drawLine(QPointF(5.5, 22.5), QPointF(26.5, 22.5));
    p.setPen(Qt::NoPen);
}

void belge_ciz(QPainter& p) {
    QPainterPath sayfa;
    sayfa.moveTo(6, 3);
    sayfa.lineTo(20, 3);
    sayfa.lineTo(27, 10);
    sayfa.lineTo(27, 29);
    sayfa.lineTo(6, 29);
    sayfa.closeSubpath();
    p.setPen(QPen(kGri, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(kBeyaz);
    p.drawPath(sayfa);
    p.setBrush(kGri.lighter(130));
    QPainterPath kose;
    kose.moveTo(20, 3);
    kose.lineTo(20, 10);
    kose.lineTo(27, 10);
    kose.closeSubpath();
    p.drawPath(kose);
    p.setPen(QPen(kMavi, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (double y : {14.0, 18.0, 22.0}) p.drawLine(QPointF(10, y), QPointF(23, y));
    p.drawLine(QPointF(10, 10), QPointF(16, 10));
    p.setPen(Qt::NoPen);
}

void zarf_ciz(QPainter& p) {
    p.setPen(QPen(kKahve, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kKrem);
    p.drawRoundedRect(QRectF(3, 8, 26, 17), 1.5, 1.5);
    p.setBrush(Qt::NoBrush);
    QPainterPath kapak;
    kapak.moveTo(3.5, 9);
    kapak.lineTo(16, 18);
    kapak.lineTo(28.5, 9);
    p.drawPath(kapak);
    p.setPen(Qt::NoPen);
}

// One mark in its 32x32 box, written at twice that.
QImage isaret(void (*ciz)(QPainter&)) {
    QImage resim = bos_resim(64, 64);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.scale(2, 2);
    ciz(p);
    p.end();
    return resim;
}

const std::pair<const char*, void (*)(QPainter&)> kIsaretler[] = {
    {"toren.png", toren_ciz},   {"hoparlor.png", hoparlor_ciz}, {"kep.png", kep_ciz},
    {"klasor.png", klasor_ciz}, {"bina.png", bina_ciz},         {"kitaplar.png", kitaplar_ciz},
    {"kure.png", kure_ciz},     {"belge.png", belge_ciz},       {"zarf.png", zarf_ciz},
};

bool yaz(const QString& yol, const QByteArray& bayt) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return dosya.write(bayt) == bayt.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gorsel_uret <assets-dir> <icon-theme-dir> <installer-dir>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);

    const std::optional<QFont> kalin = yazi_tipi("OpenSans-Bold.ttf", QFont::Bold);
    const std::optional<QFont> yari_kalin = yazi_tipi("OpenSans-Semibold.ttf", QFont::DemiBold);
    if (!kalin || !yari_kalin) {
        std::fprintf(stderr, "gorsel_uret: cannot load Open Sans Bold and Semibold from %s\n",
                     kYaziKlasoru);
        return 1;
    }
    const Yazi yazi{*kalin, *yari_kalin};

    const QDir assets(QString::fromLocal8Bit(argv[1]));
    const QDir tema(QString::fromLocal8Bit(argv[2]));
    const QDir kurulum(QString::fromLocal8Bit(argv[3]));
    const QDir isaretler(assets.filePath("isaretler"));
    for (const QDir& klasor : {assets, tema, kurulum, isaretler}) {
        if (!QDir().mkpath(klasor.path())) {
            std::fprintf(stderr, "gorsel_uret: cannot create %s\n", qPrintable(klasor.path()));
            return 1;
        }
    }
    const std::vector<int> boyutlar{16, 24, 32, 48, 64, 128, 256};
    std::vector<std::pair<QString, QByteArray>> dosyalar{
        {assets.filePath("icon.ico"), ico_baytlari(boyutlar)},
        {assets.filePath("logo.png"), png_baytlari(logo(240, 174, yazi, kKoyuYazi))},
        {assets.filePath("logo_light.png"), png_baytlari(logo(200, 145, yazi, kAcikYazi))},
        {tema.filePath("velmora-zil.svg"), simge_svg()},
        {kurulum.filePath("sihirbaz.bmp"), bmp_baytlari(sihirbaz_resmi(yazi))},
        {kurulum.filePath("baslik.bmp"), bmp_baytlari(baslik_resmi(yazi))},
    };
    for (const auto& [ad, ciz] : kIsaretler)
        dosyalar.emplace_back(isaretler.filePath(ad), png_baytlari(isaret(ciz)));
    for (int b : boyutlar)
        dosyalar.emplace_back(tema.filePath(QString("%1.png").arg(b)), png_baytlari(simge(b)));
    for (const auto& [yol, bayt] : dosyalar) {
        if (!yaz(yol, bayt)) {
            std::fprintf(stderr, "gorsel_uret: cannot write %s\n", qPrintable(yol));
            return 1;
        }
    }
    return 0;
}
