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
class Tyuejing final : public QDialog {
public:
    static constexpr QSize kClientSize{236, 76};
    static constexpr int kShortestCycle = 20;
    static constexpr int kLongestCycle = 40;

    Tyuejing(const CycleEntry& entry, const Calendar& calendar, MessageBoxes& messages, QWidget* parent = nullptr);
    ~Tyuejing() override;

    Label* Label3 = nullptr;
    Label* yjzqLabel = nullptr;
    Label* lastLabel = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    SpinEdit* yjzqEdit = nullptr;
    SpinEdit* yearEdit = nullptr;
    SpinEdit* monthEdit = nullptr;
    SpinEdit* dayEdit = nullptr;
    QFrame* Bevel1 = nullptr;
    std::array<QFrame*, 3> shapes{};  // Shape1..Shape3
    std::array<Label*, 3> legend{};   // Label4..Label6
    QPushButton* BitBtn1 = nullptr;

    void FormCreate(const CycleEntry& entry);
    void FormClose();
    void CheckBox1Click();
    void ymdChange();
    void BitBtn1Click();

    // The values handed back when the dialog closed.
    const CycleEntry& entry() const { return entry_; }

protected:
    void done(int result) override;

private:
    void createControls();

    const Calendar& calendar_;
    MessageBoxes& messages_;
    CycleEntry entry_;
    bool normalizeEnabled = false;
};

}  // namespace orvanta
