#pragma once

#include <QAbstractSpinBox>
#include <functional>

namespace orvanta {

// An integer field: typing takes digits and a leading minus sign only; text
// that is not a 32-bit integer (empty, a lone minus, or text written by code)
// reads as 0 (or as a value set for it), writes clamp to the limits (none
// when both are equal), and changed() is emitted on every change of the
// text, typed or written by code. The length limit holds for typing only; a
// value written by code is shown whole. The text has the room the widest
// value of the field's range needs, however narrow the field.
class SpinEdit final : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int Value() const;
    void setValue(int value);
    void setLimits(int minValue, int maxValue);
    // The range a screen reader is told: the limits, or for a field without
    // any (a month or day that code brings into range) the range it means.
    void setMeantRange(int minValue, int maxValue);
    int minimum() const { return minValue_ != maxValue_ ? minValue_ : meantMin_; }
    int maximum() const { return minValue_ != maxValue_ ? maxValue_ : meantMax_; }
    void setMaxLength(int characters);
    // What text that is not an integer reads as; 0 unless set.
    void setBadTextValue(int value) { badTextValue_ = value; }
    QString text() const;
    void setText(const QString& text);

    void stepBy(int steps) override;

signals:
    // The text changed, typed or written by code.
    void changed();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    StepEnabled stepEnabled() const override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString widestText() const;
    void fitEditField();

    int minValue_ = 0;
    int maxValue_ = 0;
    int maxLength_ = 32767;
    int badTextValue_ = 0;
    int meantMin_ = 0;
    int meantMax_ = 0;
};

// Year, month and day fields mean 0..9999, 1..12 and 1..31, whatever they
// hold while a date is typed.
void meanDateRanges(SpinEdit* year, SpinEdit* month, SpinEdit* day);

}  // namespace orvanta
