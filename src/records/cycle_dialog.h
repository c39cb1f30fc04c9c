#pragma once

#include "model/calendar.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QPushButton;

namespace orvanta {

class Label;
class MessageBoxes;
class SpinEdit;

// The menstrual cycle as the main window keeps it.
struct CycleEntry {
    bool colouring = false;
    int length = 28;  // 20..40
    Date lastPeriod;
};

// The dialog "计算女性月经周期": the cycle length and the start of the last
// period, and whether the time axis is coloured by them. Whichever way it
// closes, it hands its values back.
class CycleDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize kClientSize{236, 76};
    static constexpr int kShortestCycle = 20;
    static constexpr int kLongestCycle = 40;

    CycleDialog(const CycleEntry& entry, const Calendar& calendar, MessageBoxes& messages, QWidget* parent = nullptr);
    ~CycleDialog() override;

    // The values handed back when the dialog closed.
    const CycleEntry& entry() const { return entry_; }

protected:
    void done(int result) override;

private slots:
    void enableFields();
    void normalizeDate();

private:
    void createControls();
    void createLegend();
    void fillFromEntry(const CycleEntry& entry);
    void takeEntry();

    const Calendar& calendar_;
    MessageBoxes& messages_;
    CycleEntry entry_;
    bool normalizeEnabled_ = false;

    Label* switchCaption_ = nullptr;
    Label* cycleLengthCaption_ = nullptr;
    Label* lastPeriodCaption_ = nullptr;
    QCheckBox* colouringSwitch_ = nullptr;
    SpinEdit* cycleLengthField_ = nullptr;
    SpinEdit* yearField_ = nullptr;
    SpinEdit* monthField_ = nullptr;
    SpinEdit* dayField_ = nullptr;
    QFrame* legendRule_ = nullptr;
    std::array<QFrame*, 3> legendSwatches_{};
    std::array<Label*, 3> legendCaptions_{};
    QPushButton* closeButton_ = nullptr;
};

}  // namespace orvanta
