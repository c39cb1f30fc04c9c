// The settings file: the dates and scroll positions, saved on close, read on the first tick.
#include "mainwindow/form1.h"

#include "mainwindow/settings_record.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/spin_edit.h"

namespace orvanta {

namespace {

// The nine date fields and four bars in record order.
struct RecordSlots {
    std::array<SpinEdit*, 9> fields;
    std::array<ScrollBar*, 4> bars;
};

RecordSlots recordSlots(const TForm1& f)
{
    return {{f.bronYearA, f.bronMonthA, f.bronDayA, f.bronYearB, f.bronMonthB, f.bronDayB, f.queryYear, f.queryMonth,
             f.queryDay},
            {f.ScrollBarA, f.ScrollBarB, f.ScrollBarQ1, f.ScrollBarQ2}};
}

}  // namespace

void TForm1::SaveSettings()
{
    const RecordSlots saved = recordSlots(*this);
    SettingsRecord record;
    for (std::size_t i = 0; i < saved.fields.size(); ++i)
        record.fields[i] = saved.fields[i]->Value();
    for (std::size_t i = 0; i < saved.bars.size(); ++i)
        record.fields[9 + i] = saved.bars[i]->Position();
    // A failed save is not reported; the previous file stays as it was.
    // Without a folder to save in, the reason was told at start.
    if (const QString path = files().settingsFile(); !path.isEmpty())
        saveSettingsFile(path, record);
}

void TForm1::LoadSettings()
{
    const std::optional<SettingsRecord> record = loadSettingsFile(files().settingsFile());
    if (!record)
        return;
    const RecordSlots saved = recordSlots(*this);
    for (std::size_t i = 0; i < saved.fields.size(); ++i)
        saved.fields[i]->setValue(record->fields[i]);
    for (std::size_t i = 0; i < saved.bars.size(); ++i)
        saved.bars[i]->setPosition(record->fields[9 + i]);
    normalizeLoadedDates();
    // The birth bars show ages today, not on the day the file was written.
    const DayNumber now = calendar.DayNumberOf(today());
    ScrollBarA->setPosition(now - calendar.DayNumberOf(birthDateA()));
    ScrollBarB->setPosition(now - calendar.DayNumberOf(birthDateB()));
}

// Only a hand-made file holds a month or day out of range; it is brought
// into range before anything computes with it.
void TForm1::normalizeLoadedDates()
{
    for (auto [read, write] : {std::pair{&TForm1::birthDateA, &TForm1::writeBirthDateA},
                               std::pair{&TForm1::birthDateB, &TForm1::writeBirthDateB},
                               std::pair{&TForm1::queryDate, &TForm1::writeQueryDate}}) {
        const Date loaded = (this->*read)();
        const Date normal = calendar.normalized(loaded);
        if (!(normal == loaded))
            (this->*write)(normal);
    }
}

}  // namespace orvanta
