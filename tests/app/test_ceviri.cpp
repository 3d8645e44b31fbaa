// Qt's Turkish translation as the program loads it, seen in the standard boxes and file dialog.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QTest>

#include "ceviri.h"
#include "ortak/arayuz_yardimci.h"

using namespace vz;

// Standard buttons and dialogs speak Turkish: Qt's own translation is loaded at start.
TEST(Metinler, QtStandartMetinleriTurkce) {
    test::qt();
    ASSERT_FALSE(turkce_ceviri_yukle().isEmpty()) << "qtbase_tr.qm (qt6-translations-l10n)";
    QMessageBox kutu(QMessageBox::Warning, "Uyarı", "Geçersiz tarih.", QMessageBox::Ok);
    EXPECT_EQ(kutu.button(QMessageBox::Ok)->text(), "Tamam");
    QMessageBox soru(QMessageBox::Question, "Onay", "?", QMessageBox::Cancel);
    EXPECT_EQ(soru.button(QMessageBox::Cancel)->text(), "İptal");
}

// The file dialog's type column, which Qt's Turkish translation leaves out, says "Klasör".
TEST(Metinler, DosyaPenceresiKlasorDer) {
    test::qt();
    ASSERT_FALSE(turkce_ceviri_yukle().isEmpty());
    const std::filesystem::path kok = test::yeni_dizin("dosya_penceresi");
    std::filesystem::create_directories(kok / "sesler");
    QFileDialog pencere(nullptr, "Ses dosyası seçin", QString::fromStdString(test::utf8(kok)));
    pencere.setOption(QFileDialog::DontUseNativeDialog);
    pencere.setViewMode(QFileDialog::Detail);
    pencere.show();
    auto* model = pencere.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QString yol = QString::fromStdString(test::utf8(kok / "sesler"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->index(yol).isValid(); }, test::BEKLEME_MS));
    EXPECT_EQ(model->type(model->index(yol)), "Klasör");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Tür");
}
