#pragma once

// What the main window shows: the three dates, the persons, the view and its
// modes, the zoom, the value search and the menstrual cycle. Controls show it
// and write to it; the chart, the status bars, printing and the screen
// reader's texts read it.
#include "chart/curve_chart.h"
#include "model/calendar.h"
#include "search/value_search.h"

#include <QObject>
#include <array>
#include <optional>

namespace orvanta {

enum class Person { First, Second };
constexpr std::array<Person, 2> kPersons{Person::First, Person::Second};
constexpr std::size_t indexOf(Person person)
{
    return person == Person::First ? 0 : 1;
}

// Dates to write; the ones left out stay as they are.
struct DateWrites {
    std::optional<Date> firstBirth = std::nullopt;
    std::optional<Date> secondBirth = std::nullopt;
    std::optional<Date> query = std::nullopt;
};

// A scroll bar being dragged moves the dates before the chart follows.
enum class DateUpdate { Settled, Tracking };

struct MenstrualCycle {
    bool colouring = false;
    int length = 28;  // days
    Date lastPeriod;
};

class WindowModel final : public QObject {
    Q_OBJECT

public:
    static constexpr int kLargestZoom = 20;

    explicit WindowModel(QObject* parent = nullptr);

    Date birthDate(Person person) const { return births_[indexOf(person)]; }
    Date queryDate() const { return query_; }
    void setDates(const DateWrites& dates, DateUpdate update = DateUpdate::Settled);

    bool isShown(Person person) const { return shown_[indexOf(person)]; }
    void setShown(Person person, bool shown);
    bool twoPersons() const { return shown_[0] && shown_[1]; }
    // The one person whose curves and tip are shown when only one is.
    Person shownPerson() const { return shown_[1] && !shown_[0] ? Person::Second : Person::First; }
    // The person of the critical-day table.
    Person criticalPerson() const { return criticalPerson_; }
    void setCriticalPerson(Person person);

    bool curveView() const { return curveView_; }
    void setCurveView(bool curves);
    bool relativeComposite() const { return relativeComposite_; }
    void setRelativeComposite(bool relative);
    bool combinedTwo() const { return combinedTwo_; }
    void setCombinedTwo(bool combined);
    GridStyle gridStyle() const { return gridStyle_; }
    void setGridStyle(GridStyle style);

    // The zoom slider's position; a day is zoom * 4 + 10 in the cycle tables.
    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    int dayWidth() const { return zoom_ * 4 + 10; }

    CompareMode compareMode(int cycle) const { return compareModes_.at(std::size_t(cycle)); }
    void setCompareMode(int cycle, CompareMode mode);
    const std::array<CompareMode, 3>& compareModes() const { return compareModes_; }
    // The whole percents the value search looks for.
    const std::array<int, 3>& searchValues() const { return searchValues_; }
    void setSearchValue(int cycle, int value) { searchValues_.at(std::size_t(cycle)) = value; }

    const MenstrualCycle& cycle() const { return cycle_; }
    void setCycle(const MenstrualCycle& cycle);

    bool musicOn() const { return musicOn_; }
    void setMusicOn(bool on);
    int piece() const { return piece_; }
    void setPiece(int piece);

signals:
    void datesChanged(const DateWrites& written, DateUpdate update);
    void personsChanged();
    void viewChanged();
    // The composite kind, the grid, the combined curve or the cycle colouring.
    void drawingChanged();
    void zoomChanged();
    void compareModeChanged(int cycle);
    void musicChanged();

private:
    std::array<Date, 2> births_{};
    Date query_{};
    std::array<bool, 2> shown_{true, false};
    Person criticalPerson_ = Person::First;
    bool curveView_ = true;
    bool relativeComposite_ = false;
    bool combinedTwo_ = false;
    GridStyle gridStyle_ = GridStyle::None;
    int zoom_ = 1;
    std::array<CompareMode, 3> compareModes_{CompareMode::Equal, CompareMode::Equal, CompareMode::Equal};
    std::array<int, 3> searchValues_{};
    MenstrualCycle cycle_;
    bool musicOn_ = true;
    int piece_ = 0;
};

}  // namespace orvanta
