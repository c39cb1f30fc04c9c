#pragma once

#include "chart/curve_chart.h"
#include "critical/critical_layout.h"
#include "mainwindow/window_state.h"
#include "model/calendar.h"
#include "platform/paths.h"
#include "search/value_search.h"

#include <QWidget>
#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QSlider;
class QTimer;

namespace orvanta {

class AnchorLayout;
class Canvas;
class Clock;
class MessageBoxes;
class PaintBox;
class ScrollBar;
class SpeedButton;
class SpinEdit;
class StatusBar;
enum class ScrollCode;

// What the main window needs from outside, so tests can supply their own.
struct FormServices {
    const Clock& clock;
    MessageBoxes& messages;
    ProgramFiles files;
};

// The main window: its controls, its state and its handlers.
class TForm1 final : public QWidget {
public:
    static constexpr QSize kDesignedClientSize{632, 437};
    static constexpr QSize kMinimumOuterSize{320, 240};

    explicit TForm1(const FormServices& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- state
    WindowState state;
    ProgramWide wide;
    Calendar calendar;

    // ---- controls of the window
    QLabel* ImageTil;
    QFrame* BevelT;
    PaintBox* PaintBox2;
    QFrame* Panel1;
    PaintBox* PaintBox1;
    QLabel* pointer;
    QLabel* cursorBar;
    ScrollBar* ScrollBarQ2;
    QFrame* Panel2;
    QFrame* Panel3;
    StatusBar* StatusBarA;
    StatusBar* StatusBarB;

    // ---- controls of Panel1
    std::array<QLabel*, 4> headerPictures;
    QFrame* BevelZ;
    QFrame* BevelS;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QFrame* Bevel3;
    QFrame* Bevel4;
    QComboBox* ComboBoxA;
    QComboBox* ComboBoxB;
    QRadioButton* RadioButtonA;
    QRadioButton* RadioButtonB;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    SpinEdit* bronYearA;
    SpinEdit* bronMonthA;
    SpinEdit* bronDayA;
    SpinEdit* bronYearB;
    SpinEdit* bronMonthB;
    SpinEdit* bronDayB;
    ScrollBar* ScrollBarA;
    ScrollBar* ScrollBarB;
    SpeedButton* TodayButton;
    SpinEdit* queryYear;
    SpinEdit* queryMonth;
    SpinEdit* queryDay;
    ScrollBar* ScrollBarQ1;
    std::array<QLabel*, 4> LabelA;  // LabelA1..LabelA4
    std::array<QLabel*, 4> LabelB;
    std::array<QLabel*, 4> LabelC;
    QSlider* TrackBar1;
    SpeedButton* lineType;
    SpeedButton* twoManLine;
    SpeedButton* twoManButton;

    // ---- controls of Panel2 (value search)
    QLabel* Labelz;
    SpeedButton* compar1;
    SpinEdit* zlQuery;
    QLabel* Labelq;
    SpeedButton* compar2;
    SpinEdit* qxQuery;
    QLabel* LabelT;
    SpeedButton* compar3;
    SpinEdit* tlQuery;
    SpeedButton* leftQuery;
    SpeedButton* rightQuery;

    // ---- controls of Panel3 (commands)
    SpeedButton* ChangeButton;
    SpeedButton* nameButton;
    SpeedButton* SpeedButton1;
    SpeedButton* PrintButton;
    SpeedButton* changeMusic;
    SpeedButton* helpButton;
    SpeedButton* readmeButton;
    SpeedButton* exitButton;

    QTimer* Timer1;
    QTimer* Timer2;

    // ---- handlers and methods
    void FormCreate();
    void PaintBox1Paint(Canvas& canvas);
    void exitButtonClick();
    void FormClose();
    void Timer1Timer();

    // date entry and scrolling (form1_dates.cpp)
    void PaintBox1Refresh();
    void SyncScrollBars();
    void ScrollBarQ2Scroll(ScrollCode code);
    void ScrollBarQ1Scroll(ScrollCode code);
    void ScrollBarAScroll(ScrollCode code);
    void ScrollBarBScroll(ScrollCode code);
    void TodayButtonClick();
    void TrackBar1Change();
    void RepaintChart();

    // display modes (form1_modes.cpp)
    void CheckBox1Click();
    void CheckBox2Click();
    void RadioButtonAClick();
    void EnablePersonA(bool on);
    void EnablePersonB(bool on);
    void LayoutStatusBars();
    void twoManButtonClick();
    void twoManLineClick();
    void lineTypeClick();

    void SetDayWidth(int width);
    DayNumber DayNumberOf(int32_t year, int32_t month, int32_t day) { return calendar.DayNumberOf(year, month, day); }
    void NormalizeDate(int32_t& year, int32_t& month, int32_t& day) { calendar.NormalizeDate(year, month, day); }
    int IntellectAt(int32_t i) const { return wide.tables.IntellectAt(i); }
    int EmotionAt(int32_t i) const { return wide.tables.EmotionAt(i); }
    int PhysicalAt(int32_t i) const { return wide.tables.PhysicalAt(i); }

    void DrawCurveChart(Canvas& canvas);
    ChartInput chartInput() const;

    // day report (form1_report.cpp)
    void ShowQueryDay(int year, int month, int day);
    void ShowDayValues(StatusBar* statusBar, int32_t age);
    void StatusBarBDrawPanel(StatusBar& statusBar, int panel, Canvas& canvas, const QRect& rect);
    std::string DailyTip(int i, int p, int e, int rc, int ac);
    bool secondPersonShown() const;
    Date shownBirthDate() const;
    // critical-day view, pointer and mouse (form1_views.cpp)
    void DrawCriticalDays(Canvas& canvas);
    CriticalInput criticalInput() const;
    Date CriticalDayAt(int x, int y);
    void ChangeButtonClick();
    void PaintBox1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    Date dateOfColumnAt(int x);

    // value search (form1_search.cpp)
    void comparClick(int cycle);
    bool DayMeetsConditions(int32_t age) const;
    void SearchDay(int step);
    SearchConditions searchConditions() const;
    void SaveSettings();
    void LoadSettings();
    void LoadPeople();
    void StartMusic();

    Date today() const;
    Date queryDate() const;
    Date birthDateA() const;
    Date birthDateB() const;
    void writeQueryDate(const Date& date);
    void writeBirthDateA(const Date& date);
    void writeBirthDateB(const Date& date);
    const ProgramFiles& files() const { return services_.files; }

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
    void setQueryFromAge(int age);
    void setBirthFromAge(void (TForm1::*writeBirth)(const Date&), int age);
    void normalizeLoadedDates();

    FormServices services_;
    AnchorLayout* windowLayout_ = nullptr;
    AnchorLayout* panel1Layout_ = nullptr;
};

} // namespace orvanta
