/*
 * Shows the stored announcements in a list and edits one at a time in a modal dialog. AnonsBolumu
 * reads them from app.depo into anonslar_, whose positions match the list rows. Yeni and Düzenle
 * open AnonsPenceresi through _ac, which stores the dialog's sonuc() once it is accepted. The
 * dialog checks its inputs in _sorun, then _dosyayi_hazirla puts the audio file in the
 * announcements folder (the text spoken into a WAV, or the recording copied) before sonuc_ is
 * filled. A file left unnamed after a save, a failed save or a deletion is removed by
 * _dosyayi_birak, but only when no stored announcement still names it.
 */
#include "sayfalar/anons_bolumu.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <chrono>
#include <exception>
#include <system_error>

#include "kit/kit.h"
#include "ortak/sabitler.h"
#include "ses/konusma.h"
#include "ses/ses_dosyalari.h"
#include "zamanlama/anons.h"

namespace fs = std::filesystem;

namespace vz {

namespace {

QString q(const std::string& metin) { return QString::fromStdString(metin); }

// Goes through UTF-16, so Turkish letters in a chosen path survive the conversion to a filesystem
// path.
fs::path yol_q(const QString& yol) { return fs::path(yol.toStdU16String()); }

// Only the last path component, for showing to the user.
QString ad_q(const fs::path& yol) { return QString::fromStdU16String(yol.filename().u16string()); }

// A name no file in the folder has yet: the name itself, else "<stem>_<n><ext>".
fs::path bos_ad(const fs::path& klasor, const fs::path& ad) {
    std::error_code hata;
    fs::path aday = klasor / ad;
    // Starts at 2, so if "ses.wav" exists the next try is "ses_2.wav", then "ses_3.wav". exists
    // with an error_code returns false on an error, so the loop then ends on the current
    // candidate.
    for (int n = 2; fs::exists(aday, hata); ++n)
        aday =
            klasor / (ad.stem().u8string() + u8"_" +
                      std::u8string(reinterpret_cast<const char8_t*>(std::to_string(n).c_str())) +
                      ad.extension().u8string());
    return aday;
}

// The file name as UTF-8 bytes in a std::string, the form written to Anons::dosya by
// _dosyayi_hazirla.
std::string utf8(const fs::path& yol) {
    const std::u8string u = yol.u8string();
    return std::string(u.begin(), u.end());
}

}  // namespace

// A one-off announcement turns tarih from "yyyy-MM-dd" into "dd.MM.yyyy" and adds saat. A weekly
// one reads gunler as a '1'/'0' mask whose index i picks GUN_ADLARI[i]: "1111111" gives "Her gün",
// "1111100" gives "Hafta içi her gün", and "1010000" gives "Her hafta" with the first and third
// names.
QString anons_zamani_metni(const Anons& a) {
    if (!a.haftalik()) {
        const QDate tarih = QDate::fromString(q(a.tarih), "yyyy-MM-dd");
        return tarih.toString("dd.MM.yyyy") + " " + q(a.saat);
    }
    QStringList gunler;
    // Bounded by both 7 and the string's length, so a short mask is never read past its end.
    for (int i = 0; i < 7 && i < static_cast<int>(a.gunler.size()); ++i)
        if (a.gunler[static_cast<size_t>(i)] == '1') gunler << GUN_ADLARI[static_cast<size_t>(i)];
    if (gunler.size() == 7) return "Her gün " + q(a.saat);
    // Tested after the all-days case and against the whole string, so only exactly "1111100" gets
    // this wording.
    if (a.gunler == "1111100") return "Hafta içi her gün " + q(a.saat);
    return "Her hafta " + gunler.join(", ") + " " + q(a.saat);
}

AnonsPenceresi::AnonsPenceresi(QWidget* parent, Diyaloglar& diyalog, const Anons& anons,
                               fs::path klasor, std::function<void(const fs::path&)> dinle,
                               std::function<YerelAn()> simdi)
    : QDialog(parent),
      diyalog_(diyalog),
      anons_(anons),
      klasor_(std::move(klasor)),
      dinle_(std::move(dinle)),
      simdi_(std::move(simdi)) {
    // A non-zero id marks an announcement already in the store; Anons{} from _yeni has none.
    const QString baslik = anons.id ? "Anonsu Düzenle" : "Yeni Anons";
    setWindowTitle(baslik);
    setObjectName("anonsPenceresi");
    setStyleSheet(QString("QDialog#anonsPenceresi { background: %1; }").arg(renk(PAGE_BG)));
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(20, 18, 20, 18);
    dizi->setSpacing(0);
    dizi->addWidget(baslik_etiket(this, baslik, 20));
    dizi->addSpacing(12);

    auto* kart = new Kart(this);
    auto* k = new QVBoxLayout(kart);
    k->setContentsMargins(18, 14, 18, 14);
    k->setSpacing(6);
    k->addWidget(alt_etiket(kart, "Anonsun adı"));
    ad_girdisi = new QLineEdit(kart);
    ad_girdisi->setObjectName("anonsAdi");
    ad_girdisi->setPlaceholderText("örn: Öğle arası duyurusu");
    ad_girdisi->setMaxLength(static_cast<int>(EN_UZUN_ANONS_ADI));
    ad_girdisi->setText(q(anons.ad));
    ad_girdisi->setMinimumWidth(420);
    girdi_yuksekligi(ad_girdisi, 36);
    k->addWidget(ad_girdisi);

    auto* tur_satiri = new QHBoxLayout();
    metin_secimi = new QRadioButton("Türkçe metin (okunur)", kart);
    dosya_secimi = new QRadioButton("Kaydedilmiş ses dosyası", kart);
    auto* tur_grubu = new QButtonGroup(this);
    tur_grubu->addButton(metin_secimi);
    tur_grubu->addButton(dosya_secimi);
    tur_satiri->addWidget(metin_secimi);
    tur_satiri->addWidget(dosya_secimi);
    tur_satiri->addStretch(1);
    k->addSpacing(6);
    k->addLayout(tur_satiri);
    metin_girdisi = new QPlainTextEdit(kart);
    metin_girdisi->setObjectName("anonsMetni");
    metin_girdisi->setPlaceholderText("örn: Sevgili öğrenciler, öğle arasında bahçeye çıkınız.");
    metin_girdisi->setPlainText(q(anons.metin));
    metin_girdisi->setFixedHeight(90);
    k->addWidget(metin_girdisi);
    auto* dosya_satiri = new QHBoxLayout();
    dosya_etiketi = new KisaltanEtiket(kart, "", yazi(Aile::SegoeUI, 12), TEXT_MUTED);
    dosya_etiketi->setObjectName("anonsDosyasi");
    dosya_dugmesi = ikincil_buton(kart, "Dosya Seç…", [this] { _dosya_sec(); }, {.genislik = 120});
    dosya_satiri->addWidget(dosya_etiketi, 1);
    dosya_satiri->addWidget(dosya_dugmesi);
    k->addLayout(dosya_satiri);
    // A text announcement also has a dosya (its spoken WAV), so file mode is chosen only when
    // there is no text. _kaydet clears metin for file announcements, which is what makes them
    // reopen in this mode.
    if (anons.metin.empty() && !anons.dosya.empty()) {
        // The stored file name is resolved against the folder, so the path shown and played is the
        // announcement's own copy.
        secilen_dosya = anons_yolu(klasor_, anons.dosya);
        dosya_secimi->setChecked(true);
    } else {
        metin_secimi->setChecked(true);
    }

    auto* zaman_satiri = new QHBoxLayout();
    bir_kez = new QRadioButton("Bir kez, şu tarihte:", kart);
    haftalik = new QRadioButton("Her hafta, şu günlerde:", kart);
    auto* zaman_grubu = new QButtonGroup(this);
    zaman_grubu->addButton(bir_kez);
    zaman_grubu->addButton(haftalik);
    zaman_satiri->addWidget(bir_kez);
    tarih_girdisi = new QDateEdit(kart);
    tarih_girdisi->setObjectName("anonsTarihi");
    tarih_girdisi->setCalendarPopup(true);
    tarih_girdisi->setDisplayFormat("dd.MM.yyyy");
    const YerelAn bugun = simdi_();
    // A new announcement starts on today's date from simdi_; a stored one has its "yyyy-MM-dd"
    // date parsed.
    tarih_girdisi->setDate(anons.tarih.empty() ? QDate(bugun.yil, bugun.ay, bugun.gun)
                                               : QDate::fromString(q(anons.tarih), "yyyy-MM-dd"));
    zaman_satiri->addWidget(tarih_girdisi);
    zaman_satiri->addStretch(1);
    k->addSpacing(6);
    k->addLayout(zaman_satiri);
    k->addWidget(haftalik);
    // Any mask that is not exactly 7 characters, including the empty one of a one-off
    // announcement, starts as weekdays "1111100".
    gunler = new GunSecici(kart, anons.gunler.size() == 7 ? q(anons.gunler) : "1111100");
    k->addWidget(gunler);
    auto* saat_satiri = new QHBoxLayout();
    saat_satiri->addWidget(alt_etiket(kart, "Saat"));
    saat = new SaatSecici(kart, anons.saat.empty() ? "12:00" : q(anons.saat));
    saat_satiri->addWidget(saat);
    saat_satiri->addStretch(1);
    etkin = new QCheckBox("Etkin", kart);
    etkin->setChecked(anons.aktif != 0);
    saat_satiri->addWidget(etkin);
    k->addLayout(saat_satiri);
    (anons.id && !anons.haftalik() ? bir_kez : haftalik)->setChecked(true);
    dizi->addWidget(kart);
    dizi->addSpacing(16);

    auto* butonlar = new QHBoxLayout();
    butonlar->addWidget(ikincil_buton(this, "▶  Dinle", [this] { _dinle(); }, {.genislik = 110}));
    butonlar->addStretch(1);
    butonlar->addWidget(ikincil_buton(this, "Vazgeç", [this] { reject(); }, {.genislik = 120}));
    butonlar->addSpacing(8);
    butonlar->addWidget(birincil_buton(this, "Kaydet", [this] { _kaydet(); }, {.genislik = 140}));
    dizi->addLayout(butonlar);

    // Any toggle in either button group re-runs _gorunum, so only the inputs of the chosen content
    // and schedule stay enabled.
    for (QRadioButton* r : {metin_secimi, dosya_secimi, bir_kez, haftalik})
        connect(r, &QRadioButton::toggled, this, [this] { _gorunum(); });
    // Sets the initial enabled state, because setChecked ran before these connections existed.
    _gorunum();
}

void AnonsPenceresi::_gorunum() {
    metin_girdisi->setEnabled(metin_secimi->isChecked());
    dosya_dugmesi->setEnabled(dosya_secimi->isChecked());
    // Also refreshes the label after _dosya_sec changes secilen_dosya.
    dosya_etiketi->setText(secilen_dosya.empty() ? QString("Dosya seçilmedi")
                                                 : ad_q(secilen_dosya));
    tarih_girdisi->setEnabled(bir_kez->isChecked());
    gunler->setEnabled(haftalik->isChecked());
}

void AnonsPenceresi::_dosya_sec() {
    const QString yol = diyalog_.dosya_ac(this, "Anons için ses dosyası seç", SES_SUZGECLERI);
    // An empty path means the file dialog was cancelled; the earlier choice stays.
    if (yol.isEmpty()) return;
    secilen_dosya = yol_q(yol);
    // Picking a file switches to file mode, whichever mode was on.
    dosya_secimi->setChecked(true);
    _gorunum();
}

// Checks run in order and the first problem found is returned, so the user fixes one thing at a
// time.
QString AnonsPenceresi::_sorun() const {
    if (ad_girdisi->text().simplified().isEmpty()) return "Anonsun adını yazın.";
    if (metin_secimi->isChecked()) {
        const std::string metin = metin_girdisi->toPlainText().trimmed().toStdString();
        if (metin.empty()) return "Okunacak metni yazın ya da bir ses dosyası seçin.";
        // toStdString gives UTF-8, so size() counts bytes: a Turkish letter such as "ş" counts as
        // two, as the message says.
        if (metin.size() > EN_UZUN_KONUSMA_METNI)
            return QString(
                       "Metin çok uzun: en çok %1 karakter olabilir (Türkçe harfler ikişer "
                       "sayılır). Metni kısaltın.")
                .arg(EN_UZUN_KONUSMA_METNI);
    } else {
        std::error_code hata;
        if (secilen_dosya.empty()) return "Anons için bir ses dosyası seçin.";
        // An error while checking is treated the same as a missing file.
        if (!fs::is_regular_file(secilen_dosya, hata))
            return QString("Seçilen ses dosyası bulunamadı: %1. Dosyayı yeniden seçin.")
                .arg(ad_q(secilen_dosya));
    }
    if (haftalik->isChecked() && gunler->get() == "0000000")
        return "Anonsun çalacağı en az bir gün seçin.";
    if (bir_kez->isChecked()) {
        const YerelAn an = simdi_();
        // Both sides are "yyyy-MM-dd HH:mm" strings with zero-padded fields, so string order is
        // time order: "2027-01-15 12:30" < "2027-01-15 12:31".
        const QString secilen = tarih_girdisi->date().toString("yyyy-MM-dd") + " " + saat->get();
        // The current minute also counts as past. A past date is accepted when the announcement is
        // not enabled.
        if (secilen <= q(an.tarih_metni() + " " + an.saat_metni()) && etkin->isChecked())
            return "Bu tarih ve saat geçti: anons çalmaz. İleri bir zaman seçin.";
    }
    return {};
}

std::optional<std::string> AnonsPenceresi::_dosyayi_hazirla() {
    std::error_code hata;
    fs::create_directories(klasor_, hata);
    if (metin_secimi->isChecked()) {
        const std::string metin = metin_girdisi->toPlainText().trimmed().toStdString();
        // The same text keeps its file; a changed one gets a new file, so the old stays playable
        // until the store has the new.
        if (metin == anons_.metin && fs::exists(anons_yolu(klasor_, anons_.dosya), hata))
            return anons_.dosya;
        // The millisecond timestamp makes a distinct name for each save; bos_ad still adds a
        // suffix if it collides.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        const fs::path hedef = bos_ad(klasor_, "metin_" + std::to_string(ms) + ".wav");
        try {
            // Writes the WAV at hedef. On KonusmaHatasi the error is shown and nullopt makes
            // _kaydet return with the dialog still open.
            turkce_seslendir(metin, hedef);
        } catch (const KonusmaHatasi& e) {
            diyalog_.hata(this, "Metin seslendirilemedi", QString::fromUtf8(e.what()));
            return std::nullopt;
        }
        return utf8(hedef.filename());
    }
    // A file already in the folder is the announcement's own.
    if (secilen_dosya.parent_path() == klasor_) return utf8(secilen_dosya.filename());
    // bos_ad keeps an existing file from being overwritten, e.g. a second "zil.wav" is copied as
    // "zil_2.wav".
    const fs::path hedef = bos_ad(klasor_, secilen_dosya.filename());
    fs::copy_file(secilen_dosya, hedef, hata);
    if (hata) {
        // Removes any partial copy left at the destination.
        fs::remove(hedef, hata);
        const QString neden = hata == std::errc::no_space_on_device
                                  ? "diskte yer kalmadı"
                                  : QString::fromLocal8Bit(hata.message().c_str());
        diyalog_.hata(this, "Ses dosyası kopyalanamadı",
                      QString("%1 programın ses klasörüne kopyalanamadı: %2.")
                          .arg(ad_q(secilen_dosya), neden));
        return std::nullopt;
    }
    return utf8(hedef.filename());
}

// Validation first, then the file, then the result, so a refused save leaves the store, sonuc_ and
// the dialog as they were.
void AnonsPenceresi::_kaydet() {
    if (const QString sorun = _sorun(); !sorun.isEmpty()) {
        diyalog_.uyari(this, "Uyarı", sorun);
        return;
    }
    const std::optional<std::string> dosya = _dosyayi_hazirla();
    if (!dosya) return;
    // Starts from the edited announcement, so id and any fields not on the form carry over.
    sonuc_ = anons_;
    sonuc_.ad = ad_girdisi->text().simplified().toStdString();
    sonuc_.metin =
        metin_secimi->isChecked() ? metin_girdisi->toPlainText().trimmed().toStdString() : "";
    sonuc_.dosya = *dosya;
    // Only the chosen schedule is filled; the other field (date or day mask) is stored empty.
    sonuc_.tarih =
        bir_kez->isChecked() ? tarih_girdisi->date().toString("yyyy-MM-dd").toStdString() : "";
    sonuc_.gunler = haftalik->isChecked() ? gunler->get().toStdString() : "";
    sonuc_.saat = saat->get().toStdString();
    sonuc_.aktif = etkin->isChecked() ? 1 : 0;
    // sonuc_ is complete before accept, so the caller can read it once the dialog returns.
    accept();
}

void AnonsPenceresi::_dinle() {
    // A chosen recording plays from where it is; nothing is copied until it is saved.
    if (dosya_secimi->isChecked()) {
        if (secilen_dosya.empty())
            return diyalog_.uyari(this, "Uyarı", "Önce bir ses dosyası seçin.");
        return dinle_(secilen_dosya);
    }
    const std::string metin = metin_girdisi->toPlainText().trimmed().toStdString();
    std::error_code hata;
    fs::create_directories(klasor_, hata);
    // The preview is spoken into the fixed "dinleme.wav", overwritten on each preview and kept
    // apart from any announcement's own file.
    const fs::path deneme = klasor_ / "dinleme.wav";
    try {
        turkce_seslendir(metin, deneme);
    } catch (const KonusmaHatasi& e) {
        diyalog_.hata(this, "Metin seslendirilemedi", QString::fromUtf8(e.what()));
        return;
    }
    dinle_(deneme);
}

AnonsBolumu::AnonsBolumu(QWidget* parent, SayfaBaglami& app_) : QWidget(parent), app(app_) {
    setObjectName("anonsBolumu");
    auto* dizi = new QVBoxLayout(this);
    dizi->setContentsMargins(0, 0, 0, 0);
    dizi->setSpacing(0);
    auto* bolum = baslik_etiket(this, "Anonslar", 18);
    bolum->setContentsMargins(4, 10, 4, 0);
    dizi->addWidget(bolum);
    auto* aciklama = alt_etiket(
        this,
        "Kaydedilmiş bir ses ya da Türkçe bir metin; önce kısa bir anons zili çalar. Zille aynı "
        "dakikadaysa zil bitince başlar. Tarihli anons o gün tatil olsa da çalar; haftalık "
        "anonslar "
        "okul günlerinde çalar, tatillerde çalmaz.");
    aciklama->setWordWrap(true);
    aciklama->setContentsMargins(4, 0, 4, 0);
    dizi->addWidget(aciklama);

    auto* satir = new QHBoxLayout();
    satir->setContentsMargins(4, 8, 4, 6);
    liste = new QListWidget(this);
    liste->setObjectName("anonsListesi");
    liste->setMinimumHeight(110);
    liste->setMaximumHeight(150);
    liste->setFont(yazi(Aile::SegoeUI, 13));
    // A card of the kit: white, its border and rounded corners, the selection in the brand's
    // notice colours.
    liste->setStyleSheet(
        QString("QListWidget { background: %1; border: 1px solid %2; "
                "border-radius: 10px; padding: 6px; color: %3; }"
                "QListWidget::item { padding: 5px 6px; border-radius: 6px; }"
                "QListWidget::item:selected { background: %4; color: %3; }")
            .arg(renk(CARD_BG), renk(CARD_BORDER), renk(BRAND_BROWN), renk(NOTICE_BORDER)));
    // A double click does the same as Düzenle.
    connect(liste, &QListWidget::itemDoubleClicked, this, [this] { _duzenle(); });
    // The three buttons follow the selection; without a row they have nothing to act on.
    connect(liste, &QListWidget::currentRowChanged, this, [this] {
        const bool secili = liste->currentRow() >= 0;
        duzenle_btn->setEnabled(secili);
        sil_btn->setEnabled(secili);
        dinle_btn->setEnabled(secili);
    });
    satir->addWidget(liste, 1);
    auto* butonlar = new QVBoxLayout();
    butonlar->setSpacing(6);
    butonlar->addWidget(birincil_buton(this, "+  Yeni", [this] { _yeni(); }, {.genislik = 120}));
    duzenle_btn = ikincil_buton(this, "Düzenle", [this] { _duzenle(); }, {.genislik = 120});
    sil_btn = tehlike_buton(this, "Sil", [this] { _sil(); }, {.genislik = 120});
    dinle_btn = ikincil_buton(this, "▶  Dinle", [this] { _dinle(); }, {.genislik = 120});
    for (QPushButton* b : {dinle_btn, duzenle_btn, sil_btn}) butonlar->addWidget(b);
    butonlar->addStretch(1);
    satir->addLayout(butonlar);
    dizi->addLayout(satir);
    // Fills the list once at construction; showEvent fills it again on every show.
    yenile();
}

void AnonsBolumu::yenile() {
    // The selected row is remembered so it can be restored after the list is rebuilt.
    const int secili = liste->currentRow();
    liste->clear();
    try {
        anonslar_ = app.depo.anonslar();
    } catch (const std::exception& hata) {
        anonslar_.clear();
        // On a read failure the list shows only the empty placeholder and the error is reported.
        app.diyalog->hata(this, "Hata", hata_metni("Anonslar okunamadı", hata));
    }
    for (const Anons& a : anonslar_) {
        std::error_code hata;
        QString satir = q(a.ad) + "  —  " + anons_zamani_metni(a) + "  —  " +
                        (a.metin.empty() ? "Ses dosyası" : "Metin");
        if (!a.aktif) satir += "  (kapalı)";
        // A date gone by rings no more; it is not played late when the computer was off then.
        const YerelAn simdi = app.simdi();
        // The same fixed-width string comparison as in _sorun; an announcement due in the current
        // minute is not yet marked.
        if (!a.haftalik() &&
            a.tarih + " " + a.saat < simdi.tarih_metni() + " " + simdi.saat_metni())
            satir += "  (zamanı geçti)";
        if (!fs::exists(anons_yolu(anons_dizini(), a.dosya), hata))
            satir += a.metin.empty() ? "  ⚠ dosya bulunamadı" : "  (çalarken yeniden okunur)";
        liste->addItem(satir);
    }
    if (anonslar_.empty()) {
        // NoItemFlags makes the placeholder unselectable, and anonslar_ stays empty so no row maps
        // to an announcement.
        auto* bos = new QListWidgetItem("Henüz anons yok. “Yeni” ile ekleyin.");
        bos->setFlags(Qt::NoItemFlags);
        liste->addItem(bos);
    }
    // The old row is kept while it is still in range: with row 3 selected and only 3 announcements
    // left (rows 0–2), the selection is cleared.
    liste->setCurrentRow(secili < static_cast<int>(anonslar_.size()) ? secili : -1);
    // The emptiness check also keeps the placeholder row from enabling the buttons.
    const bool var = liste->currentRow() >= 0 && !anonslar_.empty();
    duzenle_btn->setEnabled(var);
    sil_btn->setEnabled(var);
    dinle_btn->setEnabled(var);
}

void AnonsBolumu::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    yenile();
}

// Rows were added in anonslar_ order, so the row index is the vector index; no row or the
// placeholder gives nullopt.
std::optional<Anons> AnonsBolumu::_secili() const {
    const int i = liste->currentRow();
    if (i < 0 || i >= static_cast<int>(anonslar_.size())) return std::nullopt;
    return anonslar_[static_cast<size_t>(i)];
}

// The dialog lives on the stack and runs modally, so it is gone when this returns.
void AnonsBolumu::_ac(const Anons& anons) {
    AnonsPenceresi pencere(
        this, *app.diyalog, anons, anons_dizini(),
        [this](const fs::path& yol) {
            const CalmaDenemesi d = app.ses.cal(yol, 90);
            // A failed playback is reported with its reason, as in _dinle.
            if (!d)
                app.diyalog->uyari(
                    this, "Uyarı",
                    QString("Anons dinletilemedi: %1.").arg(q(neden_metni(d.neden))));
        },
        app.simdi);
    // A cancelled dialog changes nothing, and it has prepared no file.
    if (!app.diyalog->pencere_ac(pencere)) return;
    const Anons yeni = pencere.sonuc();
    const bool kaydedildi = islemi_dene(*app.diyalog, this, "Anons kaydedilemedi", [&] {
        // A non-zero id updates the stored announcement; otherwise it is added as new.
        if (yeni.id)
            app.depo.anons_guncelle(yeni);
        else
            app.depo.anons_ekle(yeni);
    });
    if (!kaydedildi) {
        // If the store refused the new record, the file just prepared is released. It stays if the
        // still-stored old announcement names it, as when unchanged text reused its WAV.
        _dosyayi_birak(yeni.dosya);
        return;
    }
    // The old file goes only after the new record is stored and only if its name changed: edited
    // text gets a new metin_<ms>.wav and the old one is removed unless another announcement names
    // it.
    if (anons.dosya != yeni.dosya && !anons.dosya.empty()) _dosyayi_birak(anons.dosya);
    app.durum_bildir(QString("Anons kaydedildi: %1").arg(q(yeni.ad)));
    yenile();
}

void AnonsBolumu::_yeni() { _ac(Anons{}); }

void AnonsBolumu::_duzenle() {
    if (const std::optional<Anons> a = _secili()) _ac(*a);
}

void AnonsBolumu::_sil() {
    const std::optional<Anons> a = _secili();
    if (!a) return;
    if (!app.diyalog->soru(this, "Onay", QString("“%1” anonsu silinsin mi?").arg(q(a->ad)))) return;
    // If deletion fails the function returns before touching the file, so a still-stored
    // announcement keeps it.
    if (!islemi_dene(*app.diyalog, this, "Anons silinemedi", [&] { app.depo.anons_sil(a->id); }))
        return;
    _dosyayi_birak(a->dosya);
    app.durum_bildir(QString("Anons silindi: %1").arg(q(a->ad)));
    yenile();
}

void AnonsBolumu::_dinle() {
    const std::optional<Anons> a = _secili();
    if (!a) return;
    const fs::path yol = anons_yolu(anons_dizini(), a->dosya);
    std::error_code hata;
    // A missing file gets a different hint for a spoken text (save it again) and a recording
    // (choose it again).
    if (!fs::exists(yol, hata)) {
        app.diyalog->uyari(
            this, "Uyarı",
            a->metin.empty()
                ? QString("“%1” anonsunun ses dosyası bulunamadı. Anonsu düzenleyip dosyayı "
                          "yeniden seçin.")
                      .arg(q(a->ad))
                : QString("“%1” anonsunun okunmuş hâli bulunamadı. Anonsu açıp yeniden "
                          "kaydedin; metin yeniden okunur.")
                      .arg(q(a->ad)));
        return;
    }
    const CalmaDenemesi d = app.ses.cal(yol, 90);
    if (!d)
        app.diyalog->uyari(this, "Uyarı",
                           QString("Anons dinletilemedi: %1.").arg(q(neden_metni(d.neden))));
}

// Reads the store again, so the state after the save or deletion just made decides whether the
// file is still named.
void AnonsBolumu::_dosyayi_birak(const std::string& dosya) {
    if (dosya.empty()) return;
    try {
        for (const Anons& a : app.depo.anonslar())
            if (a.dosya == dosya) return;
    } catch (const std::exception&) {
        return;  // unsure: the file stays
    }
    std::error_code hata;
    fs::remove(anons_yolu(anons_dizini(), dosya), hata);
}

}  // namespace vz
