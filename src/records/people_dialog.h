#pragma once

#include "model/calendar.h"
#include "records/people_file.h"

#include <QDialog>

class QFrame;
class QLineEdit;
class QListView;
class QPushButton;

namespace orvanta {

class GbkRows;
class Label;
class MessageBoxes;
class SpinEdit;

// What the people dialog needs from the main window.
struct PeopleDialogInputs {
    people::Places peopleFile;
    Date firstBirthDate;  // the first person's birth date fields, for new rows and as fallbacks
    const Calendar& calendar;
    MessageBoxes& messages;
};

// The people dialog "人员信息管理": the list of the people file's rows, added
// to, changed and deleted here and stored back into the file.
class PeopleDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize kBrowsingClientSize{254, 169};
    static constexpr int kEditingClientHeight = 216;

    PeopleDialog(const PeopleDialogInputs& inputs, QWidget* parent = nullptr);
    ~PeopleDialog() override;

    // The rows as the list holds them now.
    const std::vector<QByteArray>& rows() const;
    bool editing() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void confirmOrStore();
    void editSelectedRow();
    void addRow();
    void deleteSelectedRow();
    void discard();
    void normalizeDate();

private:
    void createControls();
    void nameForScreenReaders();
    void loadRows();
    void updateButtons();
    void showEditStrip();
    void hideEditStrip();
    void setConfirmCaption(const QString& caption);
    int selectedRow() const;
    void selectRow(int row);
    void confirmRow();
    bool refuseNameNotInGbk();
    void storeRows();
    bool mayStore();
    void showError(const QString& text);
    void fillFields(const QByteArray& row);

    PeopleDialogInputs inputs_;
    GbkRows* rows_ = nullptr;
    people::Reading opened_;  // the file as the dialog found it
    bool normalizeEnabled_ = false;

    QListView* list_ = nullptr;
    QPushButton* confirmButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* discardButton_ = nullptr;
    QFrame* editFrame_ = nullptr;
    Label* nameCaption_ = nullptr;
    Label* yearCaption_ = nullptr;
    Label* monthCaption_ = nullptr;
    Label* dayCaption_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    SpinEdit* yearField_ = nullptr;
    SpinEdit* monthField_ = nullptr;
    SpinEdit* dayField_ = nullptr;
};

}  // namespace orvanta
