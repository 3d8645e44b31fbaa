#pragma once
// Taking holidays from a calendar file: the file is read off the UI thread behind a progress bar
// that can be cancelled, then its events are listed with a tick box each, beside the ones that
// give no holiday and why, before anything is stored.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <atomic>
#include <exception>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "takvim/tatil_takvimi.h"

namespace vz {

// Reads the file on a thread of its own. It accepts once the reading has ended, well or not;
// "İptal" rejects it at once and the reading stops at its next look at the flag.
class TakvimOkumaPenceresi : public QDialog {
    Q_OBJECT
  public:
    TakvimOkumaPenceresi(QWidget* parent, std::filesystem::path yol, const QString& dosya_adi);
    // Waits for the reading thread, which never outlives the dialog.
    ~TakvimOkumaPenceresi() override;

    bool bitti() const { return bitti_; }
    // The reading, once it has ended well; otherwise rethrows the failure.
    const TakvimOkumasi& okuma() const;
    void reject() override;

    QProgressBar* ilerleme = nullptr;

  protected:
    void showEvent(QShowEvent* olay) override;

  private:
    void _bitince();

    std::atomic<int> binde_{0};
    std::atomic<bool> iptal_{false};
    bool bitti_ = false;
    std::optional<TakvimOkumasi> okuma_;
    std::exception_ptr hata_;
    QTimer* guncelle_ = nullptr;
    std::thread is_;
};

// The events of a reading, each with a tick box (all ticked at first), the years in which yearly
// events are added, and the events that give no holiday with their reasons.
class TakvimSecimPenceresi : public QDialog {
    Q_OBJECT
  public:
    TakvimSecimPenceresi(QWidget* parent, const TakvimOkumasi& okuma, const QString& dosya_adi,
                         const QStringList& yillar);

    // The holidays of the ticked events, yearly ones in the ticked years.
    std::vector<TatilDonemi> secilenler() const;

    QListWidget* olay_listesi = nullptr;
    QListWidget* atlanan_listesi = nullptr;
    std::vector<QCheckBox*> yil_kutulari;
    QPushButton* ekle_btn = nullptr;

  private:
    void _secimi_denetle();

    std::vector<TakvimOlayi> olaylar_;
};

}  // namespace vz
