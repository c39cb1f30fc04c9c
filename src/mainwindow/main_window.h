#pragma once

// The main window: the chart between the left panel of dates and persons,
// the value search strip and the command strip, over two status bars. Its
// state is the model; its controls show the model and write to it.
#include "mainwindow/window_model.h"
#include "mainwindow/window_state.h"
#include "model/calendar.h"
#include "platform/handler_guard.h"
#include "platform/system/paths.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QFrame;
class QKeyEvent;
class QLabel;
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
class PersonPanel;
class PrintDialog;
class RandomSource;
class SaveDialog;
class ScrollBar;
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
struct WindowServices {
    const Clock& clock;
    MessageBoxes& messages;
    ModalRunner& modal;
    RandomSource& random;
    MediaPlayer& media;
    PrintDialog& printDialog;
    UrlOpener& urls;
    SaveDialog& saveDialog;
    ProgramFiles files;
};

class MainWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kDesignedClientSize{632, 437};
    static constexpr QSize kMinimumOuterSize{320, 240};

    explicit MainWindow(const WindowServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the window shows. Writing to it changes the window as the controls do.
    WindowModel& model() { return *model_; }
    const WindowModel& model() const { return *model_; }
    const WindowState& windowState() const { return state; }
    const ProgramWide& programWide() const { return wide; }
    const ProgramFiles& files() const { return services_.files; }
    Date today() const;
    // The chart, whose first paint starts the music engine.
    QWidget* chartWidget() const;
    // The key section of the help text: the commands' keys with what they do.
    QString commandKeysText() const;

    // The dates and scroll positions, saved on close and when the session ends.
    void saveSettings();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // creation and layout (main_window_create.cpp)
    void createWindowControls();
    void createLeftPanel();
    void createSearchPanel();
    void createCommandPanel();
    void createStatusBars();
    void createTimers();
    void connectControls();
    void connectModel();
    void initialize();
    // A slot for a connection: what it throws is shown, never thrown into Qt.
    template <typename Handler>
    auto guarded(Handler handler)
    {
        return guardHandler(services_.messages, this, std::move(handler));
    }

    // commands (main_window_commands.cpp)
    enum class CommandId {
        Help,
        Print,
        Exit,
        People,
        Cycle,
        SwitchView,
        Today,
        Music,
        NextMusic,
        About,
        Grid,
        CombinedTwo,
        RelativeComposite,
        SearchBack,
        SearchForward,
        SaveCalendar,
    };
    QAction* command(CommandId id) const;
    void createCommands();
    void showCommandOn(QAction* action, SpeedButton* button);
    void updateCommands();

    // keyboard and screen readers (main_window_keyboard.cpp)
    void setUpKeyboard();
    void nameControls();
    void setFocusOrder();
    bool chartKey(const QKeyEvent& key);
    bool curveChartKey(const QKeyEvent& key);
    void turnChartPage(int direction);
    bool criticalChartKey(const QKeyEvent& key);
    int criticalCursorIn(const CriticalLayout& layout) const;
    void settleCriticalCursor();
    void showCriticalCursor(const CriticalLayout& layout);
    void chooseCriticalDate(const CriticalLayout& layout, int cell);
    void drawCriticalCursor(Canvas& canvas, const CriticalLayout& layout) const;
    void describeChart();
    void describeQueryDay();
    QString spokenValues(const Date& day, const Date& birth) const;
    QString spokenPhase(const Date& day) const;
    void describeComparison(int cycle);

    // the first tick's work, done before the window shows (main_window_core.cpp)
    void tick();
    void restoreSettings();
    void askToExit();

    // dates and bars (main_window_dates.cpp)
    Date queryDate() const { return model_->queryDate(); }
    Date birthDate(Person person) const { return model_->birthDate(person); }
    PersonPanel* panelOf(Person person) const;
    void applyEditedDates();
    void showDates(const DateWrites& written, DateUpdate update);
    void showDatesOnBars();
    void describeDateBars();
    void writeDatesQuietly(const DateWrites& dates);
    void setQueryFromAge(int age, DateUpdate update);
    void birthBarScrolled(Person person, ScrollCode code, int position);
    void chartBarScrolled();
    void queryBarScrolled(ScrollCode code);
    void showToday();
    void applyZoom();
    void showZoomHint();
    void setDayWidth(int width);
    void repaintChart();

    // display modes and status bar layouts (main_window_modes.cpp)
    void personSwitched(Person person, bool on);
    void criticalPersonChosen(Person person);
    void showPersons();
    void layoutStatusBars();
    void applyStatusLayout(bool twoPersons);
    void toggleRelativeComposite();
    void toggleCombinedTwo();
    void toggleGrid();
    void showDrawingModes();

    // the views, the pointer and the mouse (main_window_views.cpp)
    void paintChart(Canvas& canvas);
    void drawCurves(Canvas& canvas);
    void drawCriticalTable(Canvas& canvas);
    ChartInput chartInput() const;
    CriticalInput criticalInput() const;
    void switchView();
    void showView();
    Date dateOfColumnAt(int x) const;
    void pointChartAt(QPoint at);
    void pickChartAt(QPoint at);
    void showCurvesOn(const Date& day);

    // day report (main_window_report.cpp)
    void refreshReport();
    void reportDay(const Date& date);
    void showDayValues(StatusBar* statusBar, int32_t age);
    void drawStatusPanel(StatusBar* statusBar, int panel, Canvas& canvas, const QRect& rect);
    void showPanelText(StatusBar* statusBar, StatusPanel panel, const QString& text);
    Date shownBirthDate() const;
    std::string dailyTipFor(int i, int p, int e, int rc, int ac) const;

    // value search (main_window_search.cpp)
    void cycleCompareMode(int cycle);
    void showCompareMode(int cycle);
    SearchConditions searchConditions() const;
    void searchForDay(int step);

    // settings file (main_window_settings.cpp)
    void loadSettings();

    // people list and menstrual cycle (main_window_records.cpp)
    void loadPeople();
    void personChosen(Person person);
    people::Places peoplePlaces() const;
    void openPeopleDialog();
    void openCycleDialog();
    void openHelp();
    void openAbout();

    // printing (main_window_print.cpp)
    void printChart();

    // the critical days as a calendar (main_window_calendar.cpp)
    QString chosenName(Person person) const;
    void saveCriticalCalendar();

    // music and header animation (main_window_media.cpp)
    void startMusic();
    void pieceNotified();
    void toggleMusic();
    void showMusicSwitch();
    void nextMusic();
    void stepNote();
    int noteLeft() const;
    void paintNote(Canvas& canvas);
    void showNextPicture();
    void showMusicError(const QString& text);

    // An error met before the window shows waits until it is up, so its box
    // stands over the window.
    void showOnceUp(const QString& text, MessageIcon icon);

    WindowServices services_;
    WindowModel* model_ = nullptr;
    WindowState state;
    ProgramWide wide;
    Calendar calendar;

    // the window's controls
    TitleBand* titleBand = nullptr;
    QFrame* titleBevel = nullptr;
    PaintBox* musicNote = nullptr;
    QFrame* leftPanel = nullptr;
    PaintBox* chart = nullptr;
    QLabel* dayPointer = nullptr;
    QLabel* cursorBar = nullptr;
    ScrollBar* chartBar = nullptr;
    QFrame* searchPanel = nullptr;
    QFrame* commandPanel = nullptr;
    StatusBar* topStatusBar = nullptr;
    StatusBar* bottomStatusBar = nullptr;

    // the left panel's
    std::array<QLabel*, 4> headerPictures{};
    QFrame* skyHint = nullptr;
    QFrame* dreamHint = nullptr;
    PersonPanel* firstPerson = nullptr;
    PersonPanel* secondPerson = nullptr;
    QButtonGroup* criticalChoice = nullptr;
    QFrame* queryBevel = nullptr;
    QFrame* zoomBevel = nullptr;
    SpeedButton* todayButton = nullptr;
    std::array<SpinEdit*, 3> queryFields{};  // year, month, day
    ScrollBar* queryDateBar = nullptr;
    std::array<Label*, 4> queryCaptions{};
    QSlider* zoomSlider = nullptr;
    SpeedButton* gridButton = nullptr;
    SpeedButton* combinedTwoButton = nullptr;
    SpeedButton* relativeCompositeButton = nullptr;

    // the value search strip's
    std::array<Label*, 3> searchCaptions{};  // 智 情 体
    std::array<SpeedButton*, 3> compareButtons{};
    std::array<SpinEdit*, 3> searchValueFields{};
    SpeedButton* searchBackButton = nullptr;
    SpeedButton* searchForwardButton = nullptr;

    // the command strip's, and every command as an action
    std::vector<QAction*> commands_;
    std::vector<SpeedButton*> commandButtons_;

    GbkRows* peopleRows = nullptr;  // the people file's rows, shown by both selectors
    MediaPlayer* music = nullptr;
    QTimer* tickTimer = nullptr;
    QTimer* pictureTimer = nullptr;

    std::array<QPixmap, 8> noteFrames_;
    QSize printScale_{1, 1};  // the printer's factors while a page is drawn
    std::optional<int> drawnNoteFrame_;
    int criticalCursor_ = -1;  // the critical-day cell the keyboard is on
    std::vector<std::pair<QString, MessageIcon>> messagesOnceUp_;
    AnchorLayout* windowLayout_ = nullptr;
    AnchorLayout* leftPanelLayout_ = nullptr;
};

}  // namespace orvanta
