#pragma once

// The map of the main window: its controls, its handlers by the file they
// live in, and the little that callers and tests may read of its state.
#include "mainwindow/person_panel.h"
#include "mainwindow/window_state.h"
#include "model/calendar.h"
#include "platform/system/paths.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QSlider;
class QTimer;

namespace orvanta {

class AnchorLayout;
class Canvas;
struct CriticalLayout;
class Clock;
class GbkRows;
class Label;
class MediaPlayer;
class MessageBoxes;
class ModalRunner;
class PaintBox;
class PrintDialog;
class RandomSource;
class ScrollBar;
class Selector;
class SpeedButton;
class SpinEdit;
class StatusBar;
class TitleBand;
class UrlOpener;
struct ChartInput;
struct CriticalInput;
struct SearchConditions;
enum class ScrollCode;
enum class StatusPanel;
enum class MessageIcon;
namespace people {
struct Places;
}  // namespace people

// What the main window needs from outside, so tests can supply their own.
struct FormServices {
    const Clock& clock;
    MessageBoxes& messages;
    ModalRunner& modal;
    RandomSource& random;
    MediaPlayer& media;
    PrintDialog& printDialog;
    UrlOpener& urls;
    ProgramFiles files;
};

// Dates to write into the date fields; the ones left out stay as they are.
struct DateWrites {
    std::optional<Date> birthA = std::nullopt;
    std::optional<Date> birthB = std::nullopt;
    std::optional<Date> query = std::nullopt;
};

class TForm1 final : public QWidget {
public:
    static constexpr QSize kDesignedClientSize{632, 437};
    static constexpr QSize kMinimumOuterSize{320, 240};
    // The music switch's shortcut, also named in the note's hint.
    static QString musicKeys() { return QStringLiteral("Ctrl+M"); }

    explicit TForm1(const FormServices& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- controls of the window (form1_create.cpp)
    TitleBand* ImageTil = nullptr;
    QFrame* BevelT = nullptr;
    PaintBox* PaintBox2 = nullptr;
    QFrame* Panel1 = nullptr;
    PaintBox* PaintBox1 = nullptr;
    QLabel* pointer = nullptr;
    QLabel* cursorBar = nullptr;
    ScrollBar* ScrollBarQ2 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    StatusBar* StatusBarA = nullptr;
    StatusBar* StatusBarB = nullptr;

    // ---- controls of Panel1
    std::array<QLabel*, 4> headerPictures{};
    QFrame* BevelZ = nullptr;
    QFrame* BevelS = nullptr;
    // The two persons' controls; their designed names below point into them.
    PersonPanel personA;
    PersonPanel personB;
    QFrame*& Bevel1 = personA.bevel;
    QFrame*& Bevel2 = personB.bevel;
    QFrame* Bevel3 = nullptr;
    QFrame* Bevel4 = nullptr;
    Selector*& ComboBoxA = personA.selector;
    Selector*& ComboBoxB = personB.selector;
    QRadioButton*& RadioButtonA = personA.radio;
    QRadioButton*& RadioButtonB = personB.radio;
    QCheckBox*& CheckBox1 = personA.check;
    QCheckBox*& CheckBox2 = personB.check;
    SpinEdit*& bronYearA = personA.year;
    SpinEdit*& bronMonthA = personA.month;
    SpinEdit*& bronDayA = personA.day;
    SpinEdit*& bronYearB = personB.year;
    SpinEdit*& bronMonthB = personB.month;
    SpinEdit*& bronDayB = personB.day;
    ScrollBar*& ScrollBarA = personA.bar;
    ScrollBar*& ScrollBarB = personB.bar;
    SpeedButton* TodayButton = nullptr;
    SpinEdit* queryYear = nullptr;
    SpinEdit* queryMonth = nullptr;
    SpinEdit* queryDay = nullptr;
    ScrollBar* ScrollBarQ1 = nullptr;
    std::array<Label*, 4>& LabelA = personA.labels;  // LabelA1..LabelA4
    std::array<Label*, 4>& LabelB = personB.labels;
    std::array<Label*, 4> LabelC{};
    QSlider* TrackBar1 = nullptr;
    SpeedButton* lineType = nullptr;
    SpeedButton* twoManLine = nullptr;
    SpeedButton* twoManButton = nullptr;

    // ---- controls of Panel2 (value search)
    Label* Labelz = nullptr;
    SpeedButton* compar1 = nullptr;
    SpinEdit* zlQuery = nullptr;
    Label* Labelq = nullptr;
    SpeedButton* compar2 = nullptr;
    SpinEdit* qxQuery = nullptr;
    Label* LabelT = nullptr;
    SpeedButton* compar3 = nullptr;
    SpinEdit* tlQuery = nullptr;
    SpeedButton* leftQuery = nullptr;
    SpeedButton* rightQuery = nullptr;

    // ---- controls of Panel3 (commands)
    SpeedButton* ChangeButton = nullptr;
    SpeedButton* nameButton = nullptr;
    SpeedButton* SpeedButton1 = nullptr;
    SpeedButton* PrintButton = nullptr;
    SpeedButton* changeMusic = nullptr;
    SpeedButton* helpButton = nullptr;
    SpeedButton* readmeButton = nullptr;
    SpeedButton* exitButton = nullptr;

    GbkRows* ListBox1 = nullptr;          // hidden: the people file's rows, shown by both selectors
    MediaPlayer* MediaPlayer1 = nullptr;  // the music, reached through the services
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    // ---- creation (form1_create.cpp); paint dispatch, timer, exit and close (form1_core.cpp)
    void FormCreate();
    void PaintBox1Paint(Canvas& canvas);
    void Timer1Timer();
    void exitButtonClick();
    void FormClose();

    // ---- date entry and scrolling (form1_dates.cpp)
    void PaintBox1Refresh();
    void SyncScrollBars();
    void ScrollBarQ2Scroll(ScrollCode code);
    void ScrollBarQ1Scroll(ScrollCode code);
    void ScrollBarAScroll(ScrollCode code);
    void ScrollBarBScroll(ScrollCode code);
    void TodayButtonClick();
    void TrackBar1Change();
    void SetDayWidth(int width);

    // ---- display modes and status bar layouts (form1_modes.cpp)
    void CheckBox1Click();
    void CheckBox2Click();
    void RadioButtonAClick();
    void EnablePersonA(bool on);
    void EnablePersonB(bool on);
    void LayoutStatusBars();
    void twoManButtonClick();
    void twoManLineClick();
    void lineTypeClick();

    // ---- curve view (form1_chart.cpp)
    void DrawCurveChart(Canvas& canvas);

    // ---- day report (form1_report.cpp)
    void ShowQueryDay(int year, int month, int day);
    void ShowDayValues(StatusBar* statusBar, int32_t age);
    void StatusBarBDrawPanel(StatusBar& statusBar, int panel, Canvas& canvas, const QRect& rect);

    // ---- critical-day view, pointer and mouse (form1_views.cpp)
    void DrawCriticalDays(Canvas& canvas);
    std::optional<Date> CriticalDayAt(int x, int y) const;
    void ChangeButtonClick();
    void PaintBox1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // ---- value search (form1_search.cpp)
    void comparClick(int cycle);
    void SearchDay(int step);

    // ---- settings file (form1_settings.cpp)
    void SaveSettings();
    void LoadSettings();

    // ---- people list and menstrual cycle (form1_records.cpp)
    void LoadPeople();
    void ComboBoxAChange();
    void ComboBoxBChange();
    void nameButtonClick();
    void SpeedButton1Click();

    // ---- help and About windows (form1_help.cpp)
    void readmeButton1Click();
    void helpButtonClick();

    // ---- printing (form1_print.cpp)
    void PrintButtonClick();

    // ---- music and header animation (form1_media.cpp)
    void StartMusic();
    void MediaPlayer1Notify();
    void PaintBox2Click();
    void changeMusicClick();
    void Timer2Timer();
    void PaintBox2Paint(Canvas& canvas);

    // ---- what callers and tests may read (form1_dates.cpp)
    const WindowState& windowState() const { return state; }
    const ProgramWide& programWide() const { return wide; }
    Date today() const;
    Date queryDate() const;
    Date birthDateA() const;
    Date birthDateB() const;
    const ProgramFiles& files() const { return services_.files; }
    // Writes dates into the fields the way the handlers do: with the date
    // handling off, so the writes are neither normalised nor drawn.
    void writeDatesQuietly(const DateWrites& dates);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // creation and layout (form1_create.cpp)
    void createWindowControls();
    void createPanel1();
    void createPanel2();
    void createPanel3();
    void createStatusBars();
    void createTimers();
    void connectHandlers();

    // keyboard and screen readers (form1_keyboard.cpp)
    void setUpKeyboard();
    void nameControls();
    void setFocusOrder();
    void addShortcuts();
    bool ChartKey(const QKeyEvent& key);
    bool curveChartKey(const QKeyEvent& key);
    bool criticalChartKey(const QKeyEvent& key);
    int criticalCursorIn(const CriticalLayout& layout) const;
    void settleCriticalCursor();
    void chooseCriticalDate(const CriticalLayout& layout, int cell);
    void drawCriticalCursor(Canvas& canvas, const CriticalLayout& layout) const;
    void describeChart();
    void describeQueryDay();
    QString spokenValues(const Date& day, const Date& birth) const;
    void describeComparison(int cycle);

    // the first tick's work, done before the window shows (form1_core.cpp)
    void restoreSettings();

    // music and note (form1_media.cpp)
    void stepNote();
    int noteLeft() const;
    void showMusicError(const QString& text);

    // dates (form1_dates.cpp)
    void writeQueryDate(const Date& date);
    void writeBirthDateA(const Date& date);
    void writeBirthDateB(const Date& date);
    void setQueryFromAge(int age);
    void setBirthFromAge(bool secondPerson, int age);
    void RepaintChart();

    // status bars (form1_modes.cpp, form1_report.cpp)
    void refreshReport();
    void applyStatusLayout(bool twoPersons);
    void showPanelText(StatusBar* statusBar, StatusPanel panel, const QString& text);
    bool secondPersonShown() const;
    Date shownBirthDate() const;
    std::string dailyTipFor(int i, int p, int e, int rc, int ac) const;

    void choosePerson(bool second);
    people::Places peoplePlaces() const;
    // An error met before the window shows waits until it is up, so its box
    // stands over the window.
    void showOnceUp(const QString& text, MessageIcon icon);

    ChartInput chartInput() const;
    CriticalInput criticalInput() const;
    Date criticalBirthDate() const;  // the person of the critical-day view
    void showCurvesOn(const Date& day);
    Date dateOfColumnAt(int x) const;
    SearchConditions searchConditions() const;
    void normalizeLoadedDates();

    FormServices services_;
    WindowState state;
    ProgramWide wide;
    Calendar calendar;
    std::array<QPixmap, 8> noteFrames_;  // ImageList1
    QSize printScale_{1, 1};             // the printer's factors while a page is drawn
    std::optional<int> drawnNoteFrame_;
    int criticalCursor_ = -1;  // the critical-day cell the keyboard is on
    std::vector<std::pair<QString, MessageIcon>> messagesOnceUp_;
    AnchorLayout* windowLayout_ = nullptr;
    AnchorLayout* panel1Layout_ = nullptr;
};

}  // namespace orvanta
