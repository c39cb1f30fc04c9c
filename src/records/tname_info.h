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
class TnameInfo final : public QDialog {
public:
    static constexpr QSize kBrowsingClientSize{254, 169};
    static constexpr int kEditingClientHeight = 216;

    TnameInfo(const PeopleDialogInputs& inputs, QWidget* parent = nullptr);
    ~TnameInfo() override;

    QListView* ListBox1 = nullptr;
    QPushButton* selectButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* delButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QFrame* Bevel1 = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    QLineEdit* nameEdit = nullptr;
    SpinEdit* yearEdit = nullptr;
    SpinEdit* monthEdit = nullptr;
    SpinEdit* dayEdit = nullptr;

    void FormCreate();
    void selectButtonClick();
    void editButtonClick();
    void addButtonClick();
    void delButtonClick();
    void cancelButtonClick();
    void ymdChange();
    void enableBtn();
    void editEnable();
    void editDisable();

    // The rows as the list holds them now.
    const std::vector<QByteArray>& rows() const;
    bool editing() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void nameForScreenReaders();
    int selectedRow() const;
    void selectRow(int row);
    void confirmRow();
    void storeRows();
    bool mayStore();
    void showError(const QString& text);
    void fillFields(const QByteArray& row);

    PeopleDialogInputs inputs_;
    GbkRows* rows_ = nullptr;
    people::Reading opened_;  // the file as the dialog found it
    bool normalizeEnabled = false;
};

}  // namespace orvanta
