/*
 * Drives the timetable page: one table per plan, with lesson rows and one column per bell type,
 * edited one plan at a time. durum keeps each plan's days, row count and cell texts in memory.
 * _durumu_belleye_al copies the visible widgets into durum[aktif], and _kapsami_goster draws
 * durum[aktif] back, so a plan switch stores first and shows second. yenile fills durum from the
 * store. _kaydet checks every plan, warns about bells sharing a minute inside a plan and about new
 * clashes between plans, then writes all tables in one call. Before _kaydet, only adding, renaming
 * and deleting a plan reach the store.
 */
#include "sayfalar/zil_programi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

#include "kit/diyalog.h"
#include "ortak/sabitler.h"
#include "ortak/sayi.h"
#include "sayfalar/hizli_doldur_penceresi.h"
#include "sayfalar/plan_penceresi.h"
#include "zamanlama/gun_plani.h"
#include "zamanlama/saat_coz.h"
#include "zamanlama/zil_turleri.h"

namespace vz {

namespace {

// Seven characters, one per weekday from index 0, with '1' on a ringing day. The weekday plan gets
// the first five days, the weekend plan the last two, and any other plan none.
const char* varsayilan_gun(const std::string& kapsam) {
    if (kapsam == HAFTA_ICI_PLANI) return "1111100";
    if (kapsam == HAFTA_SONU_PLANI) return "0000011";
    return "0000000";
}

// Stored row counts are whole numbers from the picker; anything else falls back to 8.
int satir_sayisi(const std::string& metin) {
    try {
        // Clamps to the picker's range: "20" gives 16 and "1" gives 2.
        return std::clamp(tam_sayi(metin), 2, 16);
    } catch (const std::exception&) {
        return 8;
    }
}

// A bell's label names its plan, except the weekday plan's, which kept its labels from before
// there were plans.
QString etiket_metni(const std::string& kapsam, const QString& plan, int ders, const ZilTuru& tur) {
    // For plan "Öğlenci", row 1 and a type labelled "Öğrenci" this gives "(Öğlenci) 1. Ders —
    // Öğrenci"; for the weekday plan the prefix is empty.
    return QString("%1%2. Ders — %3")
        .arg(kapsam == HAFTA_ICI_PLANI ? QString() : "(" + plan + ") ")
        .arg(ders)
        .arg(QString::fromUtf8(tur.etiket));
}

// Converts a stored table state for tablodan_kopyala, keeping the row count and every (row, type)
// key.
TabloSaatleri saatlere(const ProgramSayfa::TabloDurumu& d) {
    TabloSaatleri t{d.sayi, {}};
    for (const auto& [hucre, metin] : d.degerler) t.saatler[hucre] = metin.toStdString();
    return t;
}

QString q(const std::string& metin) { return QString::fromStdString(metin); }

}  // namespace

ProgramSayfa::ProgramSayfa(QWidget* parent, SayfaBaglami& app_) : Sayfa(parent, app_) {
    // The two built-in plans get default state, so the page holds something before the first
    // yenile.
    for (const char* k : {HAFTA_ICI_PLANI, HAFTA_SONU_PLANI}) durum[k] = {varsayilan_gun(k), 8, {}};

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

    // The plan picker with the plan's own buttons, then what fills the table.
    auto* plan_satiri = new QHBoxLayout();
    plan_satiri->setContentsMargins(4, 0, 4, 8);
    plan_satiri->setSpacing(0);
    plan_satiri->addWidget(alt_etiket(this, "Plan"));
    plan_satiri->addSpacing(8);
    plan_secici = new TuruncuSecici(this);
    plan_secici->setObjectName("planSecici");
    plan_secici->setFixedWidth(220);
    connect(plan_secici, &TuruncuSecici::secildi, this, &ProgramSayfa::_plan_secildi);
    plan_satiri->addWidget(plan_secici);
    plan_satiri->addSpacing(8);
    // Adding, renaming and deleting sit in one menu: the row must fit the narrowest window.
    auto* planlar_btn = ikincil_buton(this, "Planlar", [] {});
    planlar_btn->setObjectName("planlarDugmesi");
    plan_menusu = new QMenu(planlar_btn);
    plan_menusu->addAction("Yeni Plan…", this, [this] { _yeni_plan(); });
    plan_menusu->addAction("Adını Değiştir…", this, [this] { _plani_adlandir(); });
    // Kept so _kapsami_goster can disable it for built-in plans.
    sil_eylemi = plan_menusu->addAction("Planı Sil…", this, [this] { _plani_sil(); });
    planlar_btn->setMenu(plan_menusu);
    // The menu's arrow sits at the right, beside the text, not under it.
    planlar_btn->setStyleSheet(planlar_btn->styleSheet() +
                               "QPushButton { padding: 0 28px 0 12px; }"
                               "QPushButton::menu-indicator { subcontrol-origin: padding; "
                               "subcontrol-position: right center; right: 10px; }");
    plan_satiri->addWidget(planlar_btn);
    plan_satiri->addStretch(1);
    plan_satiri->addWidget(ikincil_buton(this, "Hızlı Doldur", [this] { _hizli_doldur(); }));
    plan_satiri->addSpacing(6);
    kopyala_btn = ikincil_buton(this, "Plandan Kopyala…", [this] { _baska_plandan_kopyala(); });
    plan_satiri->addWidget(kopyala_btn);
    dizi->addLayout(plan_satiri);

    // Settings card: row count and days.
    auto* ayar_karti = new Kart(this);
    auto* ayar_dizi = new QVBoxLayout(ayar_karti);
    ayar_dizi->setContentsMargins(16, 10, 16, 10);
    ayar_dizi->setSpacing(6);
    auto* ayar_satiri = new QHBoxLayout();
    ayar_satiri->setSpacing(0);
    ayar_satiri->addWidget(alt_etiket(ayar_karti, "Ders sayısı"));
    ders_sayisi = new TuruncuSecici(ayar_karti);
    QStringList sayilar;
    for (int n = 2; n <= 16; ++n) sayilar << QString::number(n);
    ders_sayisi->girdileri_ayarla(sayilar);
    // Starts at 8, the same default that yenile uses for a plan with no stored count.
    ders_sayisi->metni_ayarla("8");
    ders_sayisi->setFixedWidth(72);
    connect(ders_sayisi, &TuruncuSecici::secildi, this, [this] { _satir_sayisi_degisti(); });
    ayar_satiri->addSpacing(8);
    ayar_satiri->addWidget(ders_sayisi);
    ayar_satiri->addSpacing(24);
    ayar_satiri->addWidget(alt_etiket(ayar_karti, "Günler"));
    ayar_satiri->addSpacing(8);
    gunler = new GunSecici(ayar_karti, "1111100");
    for (QPushButton* gun : gunler->butonlar)
        connect(gun, &QPushButton::clicked, this, [this] {
            durum[aktif].gunler = gunler->get();
            _haftalik_ozeti_yaz();
        });
    ayar_satiri->addWidget(gunler);
    ayar_satiri->addStretch(1);
    ayar_dizi->addLayout(ayar_satiri);
    // Which plans ring on each weekday when no date has its own: the plans' days together.
    haftalik = alt_etiket(ayar_karti, "");
    haftalik->setObjectName("haftalikDuzen");
    haftalik->setWordWrap(true);
    ayar_dizi->addWidget(haftalik);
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
    // Each heading is 110 px wide with 10 px on either side, like _tabloyu_kur's cells, so
    // headings line up with the cells.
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

// Rebuilds every row and refills hucreler as (row, type, box), one entry per cell. A value in
// degerler for a row beyond sayi gets no box, so the next _durumu_belleye_al drops it.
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
            // Rows count from 1 and type columns from 0, the same keys yenile builds.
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

// Texts are trimmed and empty cells left out, so a blank or all-space cell means no bell.
ProgramSayfa::Degerler ProgramSayfa::_gorunen_degerler() const {
    Degerler sonuc;
    for (const auto& [ders, tur, kutu] : hucreler) {
        const QString metin = kutu->text().trimmed();
        if (!metin.isEmpty()) sonuc[{ders, tur}] = metin;
    }
    return sonuc;
}

// The row count is read back from the picker's text through satir_sayisi.
void ProgramSayfa::_durumu_belleye_al() {
    durum[aktif] = {gunler->get(), satir_sayisi(ders_sayisi->gosterilen().toStdString()),
                    _gorunen_degerler()};
}

// Falls back to the key itself when no plan has that key.
QString ProgramSayfa::plan_adi(const std::string& anahtar) const {
    for (const Plan& plan : planlar)
        if (plan.anahtar == anahtar) return q(plan.ad);
    return q(anahtar);
}

void ProgramSayfa::_kapsami_goster() {
    const TabloDurumu& d = durum[aktif];
    QStringList adlar;
    int sira = 0;
    for (size_t i = 0; i < planlar.size(); ++i) {
        adlar << q(planlar[i].ad);
        if (planlar[i].anahtar == aktif) sira = static_cast<int>(i);
    }
    plan_secici->girdileri_ayarla(adlar);
    // value gives an empty string when there are no plans.
    plan_secici->metni_ayarla(adlar.value(sira));
    plan_secici->setToolTip(adlar.value(sira));  // whole, when the box shortens a long name
    // Built-in plans cannot be deleted: the menu item is greyed out for them, and _plani_sil
    // refuses them as well.
    sil_eylemi->setEnabled(!yerlesik_plan(aktif));
    ders_sayisi->metni_ayarla(QString::number(d.sayi));
    gunler->set(d.gunler);
    _tabloyu_kur(d.sayi, d.degerler);
    _haftalik_ozeti_yaz();
}

void ProgramSayfa::_haftalik_ozeti_yaz() {
    // Each weekday's plans, then runs of days with the same plans joined: "Pzt–Cum: Hafta İçi".
    std::array<QStringList, 7> gunun;
    for (const Plan& plan : planlar) {
        const auto d = durum.find(plan.anahtar);
        if (d == durum.end()) continue;
        // A days string shorter than seven only marks fewer days.
        for (int g = 0; g < 7 && g < d->second.gunler.size(); ++g)
            if (d->second.gunler[g] == '1') gunun[static_cast<size_t>(g)] << q(plan.ad);
    }
    QStringList parcalar;
    for (int g = 0; g < 7;) {
        int son = g;
        // The run grows while the next day has the same plans in the same order. With days 0–4 on
        // one plan and 5–6 on another, two parts result, each a range of two GUN_KISA names.
        while (son + 1 < 7 && gunun[static_cast<size_t>(son + 1)] == gunun[static_cast<size_t>(g)])
            ++son;
        const QString gunler_ = son == g ? QString(GUN_KISA[static_cast<size_t>(g)])
                                         : QString("%1–%2").arg(GUN_KISA[static_cast<size_t>(g)],
                                                                GUN_KISA[static_cast<size_t>(son)]);
        const QStringList& adlar = gunun[static_cast<size_t>(g)];
        parcalar << gunler_ + ": " + (adlar.isEmpty() ? QString("zil yok") : adlar.join(" + "));
        g = son + 1;
    }
    haftalik->setText("Haftalık düzen — " + parcalar.join(" · "));
}

// Stores the outgoing plan's widgets before switching. Picking the plan already shown does
// nothing, so its on-screen edits stay as they are.
void ProgramSayfa::_plan_secildi(int sira) {
    if (sira < 0 || sira >= static_cast<int>(planlar.size())) return;
    const std::string& kapsam = planlar[static_cast<size_t>(sira)].anahtar;
    if (kapsam == aktif) return;
    _durumu_belleye_al();
    aktif = kapsam;
    _kapsami_goster();
}

// Switches without storing the widgets; _kaydet calls it only after _durumu_belleye_al has already
// stored them.
void ProgramSayfa::_kapsama_gec(const std::string& kapsam) {
    if (kapsam == aktif) return;
    aktif = kapsam;
    _kapsami_goster();
}

// Visible values are kept; rows beyond the new count drop out.
void ProgramSayfa::_satir_sayisi_degisti() {
    _tabloyu_kur(satir_sayisi(ders_sayisi->gosterilen().toStdString()), _gorunen_degerler());
}

void ProgramSayfa::yenile() {
    // If reading fails, planlar keeps what it held and the page carries on with it.
    try {
        planlar = app.depo.planlar();
    } catch (const std::exception& e) {
        app.durum_bildir(QString("Planlar okunamadı: %1").arg(e.what()));
    }
    // Unsaved edits of every plan are discarded here.
    durum.clear();
    for (const Plan& plan : planlar) {
        const std::string& k = plan.anahtar;
        TabloDurumu& d = durum[k];
        d.gunler =
            q(app.depo.ayar("program_gunler_" + k, varsayilan_gun(k)).value_or(varsayilan_gun(k)));
        d.sayi = satir_sayisi(app.depo.ayar("ders_sayisi_" + k, "8").value_or("8"));
    }
    // Each bell is placed in a cell by its type index. Unknown types, rows below 1 and plans
    // missing from durum are skipped.
    for (const Zil& zil : app.depo.ziller()) {
        int tur = -1;
        for (int t = 0; t < static_cast<int>(ZIL_TURLERI.size()); ++t)
            if (zil.tur == ZIL_TURLERI[static_cast<size_t>(t)].anahtar) tur = t;
        const auto d = durum.find(zil.kapsam);
        if (tur < 0 || zil.sira < 1 || d == durum.end()) continue;
        d->second.degerler[{zil.sira, tur}] = q(zil.saat);
        // The row count grows to reach the highest stored bell, capped at 16: a bell on row 10
        // with a stored count of 8 gives 10.
        d->second.sayi = std::max(d->second.sayi, std::min(zil.sira, 16));
    }
    // Falls back to the weekday plan when the active key is no longer among the plans.
    if (!durum.contains(aktif)) aktif = HAFTA_ICI_PLANI;
    _kapsami_goster();
}

void ProgramSayfa::_temizle() {
    if (!app.diyalog->soru(this, "Onay",
                           plan_adi(aktif) + " tablosundaki tüm saatler silinsin mi?"))
        return;
    // Only the widgets are emptied. durum keeps the old values until the next _durumu_belleye_al,
    // so a later plan switch or save stores the empty table.
    _tabloyu_kur(satir_sayisi(ders_sayisi->gosterilen().toStdString()));
}

void ProgramSayfa::_yeni_plan() {
    QStringList adlar;
    QStringList kullanilan;
    for (const Plan& plan : planlar) {
        adlar << q(plan.ad);
        kullanilan << q(plan.renk);
    }
    // Takes the first palette colour no plan uses, compared case-insensitively, or the first
    // colour when all are taken.
    QString renk = plan_renkleri().front();
    for (const QString& r : plan_renkleri())
        if (!kullanilan.contains(r, Qt::CaseInsensitive)) {
            renk = r;
            break;
        }
    PlanPenceresi pencere(this, *app.diyalog, "Yeni Plan", {}, renk, adlar);
    if (!app.diyalog->pencere_ac(pencere)) return;
    std::string anahtar;
    if (!islemi_dene(*app.diyalog, this, "Plan eklenemedi", [&] {
            anahtar = app.depo.plan_ekle(pencere.ad().toStdString(), pencere.renk().toStdString());
        }))
        return;
    // The visible table is stored under the plan being left, before the new plan becomes active.
    _durumu_belleye_al();
    // Appended, so the new plan is listed last until the next yenile reads the store's order.
    planlar.push_back({anahtar, pencere.ad().toStdString(), pencere.renk().toStdString(), 0});
    durum[anahtar] = {varsayilan_gun(anahtar), 8, {}};
    aktif = anahtar;
    _kapsami_goster();
    app.durum_bildir(QString("'%1' planı eklendi. Saatlerini yazıp 'Kaydet'e basın; günlerini "
                             "seçin ya da 'Plan Takvimi'nde tarihlere atayın.")
                         .arg(pencere.ad()));
}

void ProgramSayfa::_plani_adlandir() {
    QStringList diger;
    const Plan* bu = nullptr;
    for (const Plan& plan : planlar) {
        if (plan.anahtar == aktif)
            bu = &plan;
        else
            diger << q(plan.ad);
    }
    if (!bu) return;
    PlanPenceresi pencere(this, *app.diyalog, "Planın Adını Değiştir", q(bu->ad), q(bu->renk),
                          diger);
    if (!app.diyalog->pencere_ac(pencere)) return;
    const std::string ad = pencere.ad().toStdString(), renk = pencere.renk().toStdString();
    if (!islemi_dene(*app.diyalog, this, "Planın adı değiştirilemedi",
                     [&] { app.depo.plan_guncelle(aktif, ad, renk); }))
        return;
    // Only the name and colour change; the key, and with it the durum entry, stay.
    _durumu_belleye_al();
    for (Plan& plan : planlar)
        if (plan.anahtar == aktif) {
            plan.ad = ad;
            plan.renk = renk;
        }
    _kapsami_goster();
    app.durum_bildir(QString("Planın yeni adı: '%1'.").arg(pencere.ad()));
}

void ProgramSayfa::_plani_sil() {
    if (yerlesik_plan(aktif)) {
        app.diyalog->uyari(this, "Uyarı", "Hafta İçi ve Hafta Sonu planları silinemez.");
        return;
    }
    // The confirmation names every date the plan was given, which go with it.
    QStringList tarihler;
    try {
        for (const PlanAtamasi& a : app.depo.plan_atamalari()) {
            if (a.plan != aktif) continue;
            // Reads year, month and day from fixed positions of the stored text and shows them as
            // day.month.year.
            const auto gun = [](const std::string& t) {
                return QString("%1.%2.%3")
                    .arg(q(t.substr(8, 2)), q(t.substr(5, 2)), q(t.substr(0, 4)));
            };
            tarihler << (a.bitis == a.tarih ? gun(a.tarih) : gun(a.tarih) + " – " + gun(a.bitis));
        }
        const std::string bugun = app.depo.ayar(BUGUN_PLANI_AYARI, "").value_or("");
        // The today-plan setting names a plan from character 11 on; a value of 11 characters or
        // fewer names none.
        if (bugun.size() > 11 && bugun.substr(11) == aktif) tarihler << "bugün için seçimi";
    } catch (const std::exception& e) {
        app.diyalog->hata(this, "Hata", hata_metni("Planın atamaları okunamadı", e));
        return;
    }
    QString soru = QString("'%1' planı ve bütün saatleri silinsin mi?").arg(plan_adi(aktif));
    if (!tarihler.isEmpty())
        soru += QString(
                    "\n\nBu plana verilen şu tarihler de silinir; o günler haftalık düzene "
                    "göre çalar:\n• %1")
                    .arg(tarihler.join("\n• "));
    if (!app.diyalog->soru(this, "Onay", soru)) return;
    // Taken before deleting, while planlar still has the plan.
    const QString ad = plan_adi(aktif);
    if (!islemi_dene(*app.diyalog, this, "Plan silinemedi", [&] { app.depo.plan_sil(aktif); }))
        return;
    _durumu_belleye_al();
    // Only the deleted plan's state goes; the other plans' unsaved tables stay in durum, and the
    // weekday plan is shown next.
    durum.erase(aktif);
    std::erase_if(planlar, [&](const Plan& p) { return p.anahtar == aktif; });
    aktif = HAFTA_ICI_PLANI;
    _kapsami_goster();
    app.durum_bildir(QString("'%1' planı silindi.").arg(ad));
}

namespace {

// One line per minute of a plan that holds more than one bell: "Hafta İçi · 09:10 — 1. Ders
// Çıkış, 2. Ders Öğretmen"; empty when there is none.
QString ayni_dakikadakiler(const std::vector<ProgramTablosu>& tablolar,
                           const std::function<QString(const std::string&)>& ad) {
    // Groups by the parsed time text; std::map lists each plan's minutes in ascending order.
    QString satirlar;
    for (const ProgramTablosu& tablo : tablolar) {
        std::map<std::string, QStringList> dakikalar;
        for (const auto& zil : tablo.ziller) dakikalar[zil.saat].append(q(zil.etiket));
        for (const auto& [saat, etiketler] : dakikalar)
            if (etiketler.size() > 1)
                satirlar +=
                    QString("%1 · %2 — %3\n").arg(ad(tablo.kapsam), q(saat), etiketler.join(", "));
    }
    return satirlar;
}

// A weekly clash is named by its weekday, a dated one by its date as day.month.year.
QString gun_metni(const Cakisma& c) {
    if (c.kaynak == PlanKaynagi::Haftalik)
        return QString::fromUtf8(GUN_ADLARI[static_cast<size_t>(c.haftanin_gunu)]);
    return QString("%1.%2.%3")
        .arg(q(c.tarih.substr(8, 2)), q(c.tarih.substr(5, 2)), q(c.tarih.substr(0, 4)));
}

// "Pazartesi 12:30 — “6. Ders — Çıkış” (Hafta İçi) çalar; “(Öğlenci) 1. Ders — Öğrenci”
// (Öğlenci) çalmaz".
QString cakisma_satiri(const Cakisma& c) {
    QStringList birlesen;
    for (const GunZili& g : c.birlesenler)
        birlesen << QString("“%1” (%2)").arg(q(g.zil.etiket), q(g.plan_adi));
    return QString("%1 %2 — “%3” (%4) çalar; %5 çalmaz")
        .arg(gun_metni(c), q(c.calan.zil.saat), q(c.calan.zil.etiket), q(c.calan.plan_adi),
             birlesen.join(", "));
}

// The clashes of the week's plans, a line each in the order of the week, then those of the
// dates ahead with plans assigned or chosen for the day.
QStringList cakisma_satirlari(GunPlaniVerisi veri, const YerelAn& gece) {
    // Holidays, exam windows and the skip silence bells, which would hide a clash on other days.
    veri.tatiller.clear();
    veri.pencereler.clear();
    veri.atlanan_zil.clear();
    // Weekly pass: without date assignments or the plan chosen for today, only the plans' weekdays
    // decide, over the seven days from gece.
    GunPlaniVerisi haftalik_veri = veri;
    haftalik_veri.atamalar.clear();
    haftalik_veri.bugun_plani.clear();
    std::vector<Cakisma> liste = cakismalar(haftalik_veri, gece, 7);
    // Sorted by weekday, then by minute, so the week reads in order whichever day gece falls on.
    std::sort(liste.begin(), liste.end(), [](const Cakisma& a, const Cakisma& b) {
        return a.haftanin_gunu != b.haftanin_gunu ? a.haftanin_gunu < b.haftanin_gunu
                                                  : a.calan.dakika < b.calan.dakika;
    });
    for (Cakisma& c : cakismalar(veri, gece, 400, true)) liste.push_back(std::move(c));
    QStringList satirlar;
    for (const Cakisma& c : liste)
        if (const QString satir = cakisma_satiri(c); !satirlar.contains(satir)) satirlar << satir;
    return satirlar;
}

}  // namespace

QString ProgramSayfa::_plan_cakismalari(const std::vector<ProgramTablosu>& tablolar) const {
    const GunPlaniVerisi kayitli = app.depo.gun_plani_verisi();
    // What would ring with these tables: the store's day plans with the tables' bells in place
    // of their plans' bells.
    GunPlaniVerisi veri = kayitli;
    // Every stored bell of a plan that has a table is removed and replaced by that table's bells;
    // plans without a table keep theirs.
    std::erase_if(veri.ziller, [&](const Zil& z) {
        return std::any_of(tablolar.begin(), tablolar.end(),
                           [&](const ProgramTablosu& t) { return t.kapsam == z.kapsam; });
    });
    for (const ProgramTablosu& t : tablolar) {
        veri.plan_gunleri[t.kapsam] = t.gunler;
        for (const auto& z : t.ziller)
            veri.ziller.push_back({0, z.saat, z.etiket, t.gunler, "", 1, z.sira, z.tur, t.kapsam});
    }
    const YerelAn bugun = app.simdi();
    // Midnight of today, the starting point for both passes.
    const YerelAn gece = yerel_an_olustur(bugun.yil, bugun.ay, bugun.gun, 0, 0);
    // Only the clashes this save makes: those already stored were told when they were made, and
    // a double-shift school would otherwise read its intended merges at every save.
    const QStringList onceki = cakisma_satirlari(kayitli, gece);
    QStringList yeni;
    for (const QString& satir : cakisma_satirlari(veri, gece))
        if (!onceki.contains(satir)) yeni << satir;
    // More than 12 new lines are cut to the first 12 plus a count: 15 gives 12 lines and "… ve 3
    // çakışma daha".
    const qsizetype fazla = yeni.size() - 12;
    if (fazla > 0) {
        yeni.resize(12);
        yeni << QString("… ve %1 çakışma daha").arg(fazla);
    }
    return yeni.join("\n");
}

void ProgramSayfa::_kaydet() {
    // The visible table joins durum first, so every plan is checked and saved from the same
    // source.
    _durumu_belleye_al();

    for (const Plan& plan : planlar) {
        const std::string& k = plan.anahtar;
        const TabloDurumu& d = durum[k];
        // A plan with no times skips the checks, so an empty built-in plan passes even with no
        // days.
        if (d.degerler.empty()) continue;
        // A plan of its own may ring only on the dates it is given; the two built-in plans
        // follow the week.
        if (yerlesik_plan(k) && !d.gunler.contains('1')) {
            // Shows the offending plan before the warning, so the user sees the table in question.
            _kapsama_gec(k);
            app.diyalog->uyari(this, "Uyarı", plan_adi(k) + " için en az bir gün seçmelisiniz.");
            return;
        }
        for (const auto& [hucre, metin] : d.degerler) {
            // Any cell that saat_coz rejects stops the whole save before anything is written.
            if (saat_coz(metin.toStdString())) continue;
            _kapsama_gec(k);
            app.diyalog->uyari(
                this, "Uyarı",
                QString("%1 · %2. ders satırında geçersiz saat var: '%3'. Örnek: 08:30 "
                        "(boş bırakabilirsiniz).")
                    .arg(plan_adi(k))
                    .arg(hucre.first)
                    .arg(metin));
            return;
        }
    }

    // Every plan yields a table, empty ones included, so a cleared plan is saved with no bells.
    std::vector<ProgramTablosu> tablolar;
    int sayi = 0;
    for (const Plan& plan : planlar) {
        const std::string& k = plan.anahtar;
        const TabloDurumu& d = durum[k];
        ProgramTablosu tablo_{k, d.gunler.toStdString(), d.sayi, {}};
        for (const auto& [hucre, metin] : d.degerler) {
            const auto saat = saat_coz(metin.toStdString());
            // A parse that gives an empty time adds no bell and is not counted.
            if (!saat || saat->empty()) continue;
            const ZilTuru& tur = ZIL_TURLERI[static_cast<size_t>(hucre.second)];
            tablo_.ziller.push_back({*saat,
                                     etiket_metni(k, q(plan.ad), hucre.first, tur).toStdString(),
                                     tur.anahtar, hucre.first});
            ++sayi;
        }
        tablolar.push_back(std::move(tablo_));
    }
    QString uyari;
    // Both warnings are gathered into one question; with neither, the save goes ahead without
    // asking.
    if (const QString ayni =
            ayni_dakikadakiler(tablolar, [this](const std::string& k) { return plan_adi(k); });
        !ayni.isEmpty())
        uyari += "Bir planda aynı dakikada birden çok zil var:\n" + ayni +
                 "\nBir plandaki aynı dakikalı zillerden yalnızca sonuncusu duyulur; öncekiler "
                 "kesilir.\n\n";
    QString cakisma;
    // A failed clash check is only noted in the status line, and the save continues without that
    // warning.
    try {
        cakisma = _plan_cakismalari(tablolar);
    } catch (const std::exception& e) {
        app.durum_bildir(QString("Planların çakışması denetlenemedi: %1").arg(e.what()));
    }
    if (!cakisma.isEmpty())
        uyari += "Bu kayıtla aynı gün çalan planların zilleri aynı dakikaya düşecek:\n" + cakisma +
                 "\n\nBöyle bir dakikada tek zil çalar: çıkış zili olan plan, yoksa öğretmen "
                 "zili olan plan; öbür planın zili çalmaz ve geçmişte 'Birleştirildi' diye "
                 "görünür.\n\n";
    if (!uyari.isEmpty() && !app.diyalog->soru(this, "Onay", uyari + "Yine de kaydedilsin mi?"))
        return;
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
    // Only the widgets change; durum gets these values at the next _durumu_belleye_al.
    Degerler degerler;
    for (const auto& [hucre, saat] : saatler.saatler) degerler[hucre] = q(saat);
    ders_sayisi->metni_ayarla(QString::number(saatler.sayi));
    _tabloyu_kur(saatler.sayi, degerler);
}

void ProgramSayfa::_hizli_doldur() {
    // Opens the fill window at the current row count.
    HizliDoldurPenceresi pencere(this, *app.diyalog,
                                 satir_sayisi(ders_sayisi->gosterilen().toStdString()));
    if (!app.diyalog->pencere_ac(pencere)) return;
    tabloya_yaz(pencere.sonuc());
    app.durum_bildir(plan_adi(aktif) +
                     " tablosu dolduruldu. Saatleri kontrol edip 'Kaydet'e basın.");
}

void ProgramSayfa::_baska_plandan_kopyala() {
    QStringList adlar;
    for (const Plan& plan : planlar)
        if (plan.anahtar != aktif) adlar << q(plan.ad);
    // Offers every other plan by name; an empty answer means the choice was cancelled.
    const QString secilen =
        app.diyalog->secim(this, "Plandan Kopyala",
                           QString("Hangi planın saatleri '%1' tablosuna kopyalansın? Bu "
                                   "tablonun günleri değişmez; kaydedene kadar hiçbir şey "
                                   "kaydedilmez.")
                               .arg(plan_adi(aktif)),
                           adlar);
    if (secilen.isEmpty()) return;
    std::string kaynak;
    // Looks the key up by name; if two plans share the name, the last one wins.
    for (const Plan& plan : planlar)
        if (q(plan.ad) == secilen) kaynak = plan.anahtar;
    // The other plan as it was last left or loaded; the table shown keeps its days.
    _durumu_belleye_al();
    // When no plan matched, durum[kaynak] inserts an empty state, which then counts as nothing to
    // copy.
    const TabloDurumu& d = durum[kaynak];
    if (d.degerler.empty()) {
        app.diyalog->uyari(this, "Uyarı", secilen + " tablosunda kopyalanacak saat yok.");
        return;
    }
    // The result of tablodan_kopyala fills the visible table only; the days and durum[aktif] stay
    // as they were until the next store point.
    tabloya_yaz(tablodan_kopyala(saatlere(d)));
    app.durum_bildir(QString("%1 saatleri kopyalandı. Kontrol edip 'Kaydet'e basın.").arg(secilen));
}

}  // namespace vz
