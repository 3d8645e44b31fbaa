#include "sayfalar/zil_programi.h"

#include <QHBoxLayout>
#include <QLabel>

#include "kit/diyalog.h"
#include "ortak/sabitler.h"
#include "ortak/sayi.h"
#include "sayfalar/hizli_doldur_penceresi.h"
#include "zamanlama/saat_coz.h"
#include "zamanlama/zil_turleri.h"

namespace vz {

namespace {

const std::vector<std::string> KAPSAMLAR{"ici", "sonu"};

QString kapsam_etiket(const std::string& kapsam) {
    return kapsam == "sonu" ? QString("Hafta Sonu") : QString("Hafta İçi");
}

std::string kapsam_anahtar(const QString& etiket_metni) {
    return etiket_metni == "Hafta Sonu" ? "sonu" : "ici";
}

const char* varsayilan_gun(const std::string& kapsam) {
    return kapsam == "sonu" ? "0000011" : "1111100";
}

// Stored row counts are whole numbers from the picker; anything else falls back to 8.
int satir_sayisi(const std::string& metin) {
    try {
        return std::clamp(tam_sayi(metin), 2, 16);
    } catch (const std::exception&) {
        return 8;
    }
}

QString etiket_metni(const std::string& kapsam, int ders, const ZilTuru& tur) {
    return QString("%1%2. Ders — %3")
        .arg(kapsam == "sonu" ? "(Hafta Sonu) " : "")
        .arg(ders)
        .arg(QString::fromUtf8(tur.etiket));
}

const std::string& diger(const std::string& kapsam) { return KAPSAMLAR[kapsam == "ici" ? 1 : 0]; }

// The copy button names the table it copies from.
QString kopyala_metni(const std::string& kapsam) {
    return kapsam == "sonu" ? QString("Hafta İçinden Kopyala") : QString("Hafta Sonundan Kopyala");
}

TabloSaatleri saatlere(const ProgramSayfa::TabloDurumu& d) {
    TabloSaatleri t{d.sayi, {}};
    for (const auto& [hucre, metin] : d.degerler) t.saatler[hucre] = metin.toStdString();
    return t;
}

}  // namespace

ProgramSayfa::ProgramSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    for (const std::string& k : KAPSAMLAR) durum[k] = {varsayilan_gun(k), 8, {}};

    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);

    // Header: title and hint at the left, the two buttons at the right.
    auto* ust = new QHBoxLayout();
    ust->setContentsMargins(4, 0, 4, 12);
    auto* basliklar = new QVBoxLayout();
    basliklar->setSpacing(0);
    basliklar->addWidget(baslik_etiket(this, "Zil Programı", 24));
    auto* ipucu =
        alt_etiket(this, "Her ders için saatleri yazın. Boş bıraktığınız hücrede zil çalmaz.");
    ipucu->setWordWrap(true);  // beside the buttons at the minimum width it takes two lines
    basliklar->addWidget(ipucu);
    ust->addLayout(basliklar, 1);
    ust->addWidget(
        ikincil_buton(this, "Bu Tabloyu Temizle", [this] { _temizle(); }, {.genislik = 160}));
    ust->addSpacing(8);
    ust->addWidget(birincil_buton(this, "Kaydet", [this] { _kaydet(); }, {.genislik = 140}));
    dizi->addLayout(ust);

    segment = new SegmentDugmesi(this, {"Hafta İçi", "Hafta Sonu"});
    connect(segment, &SegmentDugmesi::secildi, this, &ProgramSayfa::_kapsam_degisti);
    auto* segment_satiri = new QHBoxLayout();
    segment_satiri->setContentsMargins(4, 0, 4, 8);
    segment_satiri->addWidget(segment);
    segment_satiri->addStretch(1);
    segment_satiri->addWidget(
        ikincil_buton(this, "Hızlı Doldur", [this] { _hizli_doldur(); }, {.genislik = 130}));
    segment_satiri->addSpacing(8);
    kopyala_btn = ikincil_buton(this, kopyala_metni("ici"), [this] { _diger_tablodan_kopyala(); },
                                {.genislik = 200});
    segment_satiri->addWidget(kopyala_btn);
    dizi->addLayout(segment_satiri);

    // Settings card: row count and days.
    auto* ayar_karti = new Kart(this);
    auto* ayar_satiri = new QHBoxLayout(ayar_karti);
    ayar_satiri->setContentsMargins(16, 12, 16, 12);
    ayar_satiri->setSpacing(0);
    ayar_satiri->addWidget(alt_etiket(ayar_karti, "Ders sayısı"));
    ders_sayisi = new TuruncuSecici(ayar_karti);
    QStringList sayilar;
    for (int n = 2; n <= 16; ++n) sayilar << QString::number(n);
    ders_sayisi->girdileri_ayarla(sayilar);
    ders_sayisi->metni_ayarla("8");
    ders_sayisi->setFixedWidth(72);
    connect(ders_sayisi, &TuruncuSecici::secildi, this, [this] { _satir_sayisi_degisti(); });
    ayar_satiri->addSpacing(8);
    ayar_satiri->addWidget(ders_sayisi);
    ayar_satiri->addSpacing(24);
    ayar_satiri->addWidget(alt_etiket(ayar_karti, "Günler"));
    ayar_satiri->addSpacing(8);
    gunler = new GunSecici(ayar_karti, "1111100");
    ayar_satiri->addWidget(gunler);
    ayar_satiri->addStretch(1);
    auto* ayar_sarmal = new QHBoxLayout();
    ayar_sarmal->setContentsMargins(4, 0, 4, 8);
    ayar_sarmal->addWidget(ayar_karti);
    dizi->addLayout(ayar_sarmal);

    // Column headings, with the widths and margins of the rows below.
    auto* baslik_karti = new Kart(this);
    auto* baslik_satiri = new QHBoxLayout(baslik_karti);
    baslik_satiri->setContentsMargins(14, 8, 14, 8);
    baslik_satiri->setSpacing(0);
    auto* ders = etiket(baslik_karti, "Ders", yazi(Aile::SegoeUISemibold, 12), TEXT_MUTED);
    ders->setFixedWidth(90);
    baslik_satiri->addWidget(ders);
    for (const ZilTuru& tur : ZIL_TURLERI) {
        auto* sutun = etiket(baslik_karti, QString::fromUtf8(tur.etiket),
                             yazi(Aile::SegoeUISemibold, 13), BRAND_BROWN);
        sutun->setFixedWidth(110);
        sutun->setAlignment(Qt::AlignCenter);
        baslik_satiri->addSpacing(10);
        baslik_satiri->addWidget(sutun);
        baslik_satiri->addSpacing(10);
    }
    baslik_satiri->addStretch(1);
    auto* baslik_sarmal = new QHBoxLayout();
    baslik_sarmal->setContentsMargins(4, 0, 4, 0);
    baslik_sarmal->addWidget(baslik_karti);
    dizi->addLayout(baslik_sarmal);

    const KaydirmaAlani alan = kaydirma_alani(this);
    tablo = alan.alan;
    tablo_icerik_ = alan.icerik;
    tablo_dizi_ = alan.dizi;
    auto* tablo_sarmal = new QVBoxLayout();
    tablo_sarmal->setContentsMargins(0, 6, 0, 6);
    tablo_sarmal->addWidget(tablo);
    dizi->addLayout(tablo_sarmal, 1);
}

void ProgramSayfa::_tabloyu_kur(int sayi, const Degerler& degerler) {
    dizi_temizle(tablo_dizi_);
    hucreler.clear();
    for (int n = 1; n <= sayi; ++n) {
        auto* kart = new Kart(tablo_icerik_);
        auto* satir = new QHBoxLayout(kart);
        satir->setContentsMargins(14, 4, 14, 4);
        satir->setSpacing(0);
        auto* ders =
            etiket(kart, QString("%1. ders").arg(n), yazi(Aile::SegoeUISemibold, 14), BRAND_ORANGE);
        ders->setFixedSize(90, 44);
        satir->addWidget(ders);
        for (int t = 0; t < static_cast<int>(ZIL_TURLERI.size()); ++t) {
            auto* hucre = new QWidget(kart);
            hucre->setFixedSize(110, 44);
            auto* ortala = new QHBoxLayout(hucre);
            ortala->setContentsMargins(0, 0, 0, 0);
            const auto bulunan = degerler.find({n, t});
            auto* kutu =
                new SaatKutu(hucre, bulunan != degerler.end() ? bulunan->second : QString());
            ortala->addWidget(kutu, 0, Qt::AlignCenter);
            satir->addSpacing(10);
            satir->addWidget(hucre);
            satir->addSpacing(10);
            hucreler.emplace_back(n, t, kutu);
        }
        satir->addStretch(1);
        auto* sarmal = new QWidget(tablo_icerik_);
        auto* sarmal_dizi = new QVBoxLayout(sarmal);
        sarmal_dizi->setContentsMargins(0, 3, 0, 3);
        sarmal_dizi->addWidget(kart);
        tablo_dizi_->addWidget(sarmal);
    }
    tablo_dizi_->addStretch(1);
}

ProgramSayfa::Degerler ProgramSayfa::_gorunen_degerler() const {
    Degerler sonuc;
    for (const auto& [ders, tur, kutu] : hucreler) {
        const QString metin = kutu->text().trimmed();
        if (!metin.isEmpty()) sonuc[{ders, tur}] = metin;
    }
    return sonuc;
}

void ProgramSayfa::_durumu_belleye_al() {
    durum[aktif] = {gunler->get(), satir_sayisi(ders_sayisi->gosterilen().toStdString()),
                    _gorunen_degerler()};
}

void ProgramSayfa::_kapsami_goster() {
    const TabloDurumu& d = durum[aktif];
    ders_sayisi->metni_ayarla(QString::number(d.sayi));
    gunler->set(d.gunler);
    kopyala_btn->setText(kopyala_metni(aktif));
    _tabloyu_kur(d.sayi, d.degerler);
}

void ProgramSayfa::_kapsam_degisti(const QString& secim) {
    const std::string kapsam = kapsam_anahtar(secim);
    if (kapsam == aktif) return;
    _durumu_belleye_al();
    aktif = kapsam;
    _kapsami_goster();
}

void ProgramSayfa::_kapsama_gec(const std::string& kapsam) {
    if (kapsam == aktif) return;
    aktif = kapsam;
    segment->sec(kapsam_etiket(kapsam));
    _kapsami_goster();
}

void ProgramSayfa::_satir_sayisi_degisti() {
    _tabloyu_kur(satir_sayisi(ders_sayisi->gosterilen().toStdString()), _gorunen_degerler());
}

void ProgramSayfa::yenile() {
    for (const std::string& k : KAPSAMLAR) {
        TabloDurumu& d = durum[k];
        d.gunler = QString::fromStdString(
            app.depo.ayar("program_gunler_" + k, varsayilan_gun(k)).value_or(varsayilan_gun(k)));
        d.sayi = satir_sayisi(app.depo.ayar("ders_sayisi_" + k, "8").value_or("8"));
        d.degerler.clear();
    }
    for (const Zil& zil : app.depo.ziller()) {
        int tur = -1;
        for (int t = 0; t < static_cast<int>(ZIL_TURLERI.size()); ++t)
            if (zil.tur == ZIL_TURLERI[static_cast<size_t>(t)].anahtar) tur = t;
        if (tur < 0 || zil.sira < 1) continue;
        TabloDurumu& d = durum[zil.kapsam == "sonu" ? "sonu" : "ici"];
        d.degerler[{zil.sira, tur}] = QString::fromStdString(zil.saat);
        d.sayi = std::max(d.sayi, std::min(zil.sira, 16));
    }
    segment->sec(kapsam_etiket(aktif));
    _kapsami_goster();
}

void ProgramSayfa::_temizle() {
    if (!app.diyalog->soru(this, "Onay",
                           kapsam_etiket(aktif) + " tablosundaki tüm saatler silinsin mi?"))
        return;
    _tabloyu_kur(satir_sayisi(ders_sayisi->gosterilen().toStdString()));
}

namespace {

// One line per minute of a table that holds more than one bell: "Hafta İçi · 09:10 — 1. Ders
// Çıkış, 2. Ders Öğretmen"; empty when there is none.
QString ayni_dakikadakiler(const std::vector<ProgramTablosu>& tablolar) {
    QString satirlar;
    for (const ProgramTablosu& tablo : tablolar) {
        std::map<std::string, QStringList> dakikalar;
        for (const auto& zil : tablo.ziller)
            dakikalar[zil.saat].append(QString::fromStdString(zil.etiket));
        for (const auto& [saat, etiketler] : dakikalar)
            if (etiketler.size() > 1)
                satirlar += QString("%1 · %2 — %3\n")
                                .arg(kapsam_etiket(tablo.kapsam), QString::fromStdString(saat),
                                     etiketler.join(", "));
    }
    return satirlar;
}

}  // namespace

void ProgramSayfa::_kaydet() {
    _durumu_belleye_al();

    for (const std::string& k : KAPSAMLAR) {
        const TabloDurumu& d = durum[k];
        if (d.degerler.empty()) continue;
        if (!d.gunler.contains('1')) {
            _kapsama_gec(k);
            app.diyalog->uyari(this, "Uyarı",
                               kapsam_etiket(k) + " için en az bir gün seçmelisiniz.");
            return;
        }
        for (const auto& [hucre, metin] : d.degerler) {
            if (saat_coz(metin.toStdString())) continue;
            _kapsama_gec(k);
            app.diyalog->uyari(
                this, "Uyarı",
                QString("%1 · %2. ders satırında geçersiz saat var: '%3'. Örnek: 08:30 "
                        "(boş bırakabilirsiniz).")
                    .arg(kapsam_etiket(k))
                    .arg(hucre.first)
                    .arg(metin));
            return;
        }
    }

    std::vector<ProgramTablosu> tablolar;
    int sayi = 0;
    for (const std::string& k : KAPSAMLAR) {
        const TabloDurumu& d = durum[k];
        ProgramTablosu tablo_{k, d.gunler.toStdString(), d.sayi, {}};
        for (const auto& [hucre, metin] : d.degerler) {
            const auto saat = saat_coz(metin.toStdString());
            if (!saat || saat->empty()) continue;
            const ZilTuru& tur = ZIL_TURLERI[static_cast<size_t>(hucre.second)];
            tablo_.ziller.push_back(
                {*saat, etiket_metni(k, hucre.first, tur).toStdString(), tur.anahtar, hucre.first});
            ++sayi;
        }
        tablolar.push_back(std::move(tablo_));
    }
    if (const QString ayni = ayni_dakikadakiler(tablolar); !ayni.isEmpty()) {
        const QString soru =
            "Aynı dakikada birden çok zil var:\n" + ayni +
            "\nBir dakikadaki zillerden yalnızca sonuncusu duyulur; öncekiler kesilir. Yine de "
            "kaydedilsin mi?";
        if (!app.diyalog->soru(this, "Onay", soru)) return;
    }
    // One transaction: the scheduler sees the old timetable or the new one, and a failure leaves
    // the old one in place.
    if (!islemi_dene(*app.diyalog, this, "Program kaydedilemedi",
                     [&] { app.depo.program_kaydet(tablolar); }))
        return;
    const QString mesaj = QString("%1 zil kaydedildi.").arg(sayi);
    app.durum_bildir(mesaj);
    app.diyalog->bilgi(this, "Tamam", mesaj);
}

void ProgramSayfa::tabloya_yaz(const TabloSaatleri& saatler) {
    Degerler degerler;
    for (const auto& [hucre, saat] : saatler.saatler)
        degerler[hucre] = QString::fromStdString(saat);
    ders_sayisi->metni_ayarla(QString::number(saatler.sayi));
    _tabloyu_kur(saatler.sayi, degerler);
}

void ProgramSayfa::_hizli_doldur() {
    HizliDoldurPenceresi pencere(this, *app.diyalog,
                                 satir_sayisi(ders_sayisi->gosterilen().toStdString()));
    if (!app.diyalog->pencere_ac(pencere)) return;
    tabloya_yaz(pencere.sonuc());
    app.durum_bildir(kapsam_etiket(aktif) +
                     " tablosu dolduruldu. Saatleri kontrol edip 'Kaydet'e basın.");
}

void ProgramSayfa::_diger_tablodan_kopyala() {
    const std::string& kaynak = diger(aktif);
    // The other table as it was last left or loaded; the table shown keeps its days.
    const TabloDurumu& d = durum[kaynak];
    if (d.degerler.empty()) {
        app.diyalog->uyari(this, "Uyarı",
                           kapsam_etiket(kaynak) + " tablosunda kopyalanacak saat yok.");
        return;
    }
    tabloya_yaz(tablodan_kopyala(saatlere(d)));
    app.durum_bildir(QString("%1 saatleri kopyalandı. Kontrol edip 'Kaydet'e basın.")
                         .arg(kapsam_etiket(kaynak)));
}

}  // namespace vz
