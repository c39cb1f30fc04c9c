/*
 * Checks that a SoundFont cut down to the programs a piece uses serves FluidSynth as well as the
 * whole font does. Synthesiser owns one FluidSynth instance and the slot that loads fonts into it;
 * most tests ask the slot for a set of programs and then look at the font on top of the stack or
 * at the sound it renders. A second group of helpers reads the RIFF bytes directly, to compare
 * sample headers in the view with those in the file and to build damaged fonts. The fonts come
 * from the system, so the tests are skipped where the small one is not installed.
 */
#include "media/midi_programs.h"
#include "media/sound_font_slot.h"
#include "media/soundfont_view.h"
#include "media/view_loader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace orvanta {
namespace {

const QString kFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
// Stereo samples, which the small font lacks.
const QString kStereoFont = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");

// The fixture skips its tests when kFont is missing, so in them this list has at least one entry,
// and the stereo font adds a second run where it is installed.
QStringList installedFonts()
{
    QStringList fonts;
    for (const QString& font : {kFont, kStereoFont})
        if (QFile::exists(font))
            fonts << font;
    return fonts;
}

QString pieceFile(char letter)
{
    return QStringLiteral(ORVANTA_SOURCE_DIR "/resources/music/orvanta%1.mid").arg(QChar(letter));
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each number is a bit position counted from 0, as fluid_preset_get_num counts programs.
Programs programsOf(std::initializer_list<int> numbers)
{
    Programs programs;
    for (int n : numbers)
        programs.set(size_t(n));
    return programs;
}

// A synthesiser set up as the program's, that loads views, and the slot
// of its SoundFont.
class Synthesiser {
public:
    explicit Synthesiser(const QString& font = kFont)
    {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);  // a channel without a preset is no fault here
        // render() sizes its buffer for this same rate, so the two must change together.
        fluid_settings_setnum(settings_, "synth.sample-rate", 32000);
        // Samples are then read when a preset is selected rather than when the font is loaded.
        fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
        synth_ = new_fluid_synth(settings_);
        // The loader has to be in place before the slot is asked for a font, because the slot
        // loads through this synthesiser.
        addViewLoader(settings_, synth_);
        slot_ = std::make_unique<SoundFontSlot>(synth_, font);
    }
    ~Synthesiser()
    {
        // The slot works on synth_, so it goes while the synthesiser still exists. The settings go
        // last, since FluidSynth needs them for as long as the synthesiser made from them lives.
        slot_.reset();
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }

    fluid_synth_t* synth() const { return synth_; }
    SoundFontSlot& slot() { return *slot_; }
    // The font on top of the stack, or null when none is loaded. A change of font makes an earlier
    // pointer stale, so the tests ask again after each holdFor().
    fluid_sfont_t* font() const { return fluid_synth_get_sfont(synth_, 0); }

    // Both channels of the first seconds of the piece, as fast as they render.
    std::vector<float> render(const QString& piece, int seconds)
    {
        // The player takes its time from the samples the synthesiser renders, so the piece
        // advances with the loop below and needs no audio driver or waiting.
        fluid_player_t* player = new_fluid_player(synth_);
        fluid_player_add(player, QFile::encodeName(piece).constData());
        fluid_player_play(player);
        constexpr int kBlock = 1024;
        // Two floats a frame: 15 seconds make 2 * 32000 * 15 = 960000 floats.
        std::vector<float> sound(size_t(2) * 32000 * seconds);
        // Only whole blocks are rendered. Of 960000 floats 468 blocks of 2048 are filled, and the
        // last 1536 stay zero in every render of that length. Offsets 0 and 1 with a stride of 2
        // interleave left and right.
        for (size_t at = 0; at + 2 * kBlock <= sound.size(); at += 2 * kBlock)
            fluid_synth_write_float(synth_, kBlock, sound.data() + at, 0, 2, sound.data() + at, 1, 2);
        delete_fluid_player(player);
        return sound;
    }

private:
    fluid_settings_t* settings_ = new_fluid_settings();
    fluid_synth_t* synth_ = nullptr;
    std::unique_ptr<SoundFontSlot> slot_;
};

using Preset = std::pair<int, int>;  // bank, program

// The iteration keeps its position inside the font, so one walk has to end before another starts
// on the same font.
std::set<Preset> presetsOf(fluid_sfont_t* font)
{
    std::set<Preset> presets;
    fluid_sfont_iteration_start(font);
    while (fluid_preset_t* preset = fluid_sfont_iteration_next(font))
        presets.emplace(fluid_preset_get_banknum(preset), fluid_preset_get_num(preset));
    return presets;
}

// The root mean square over both channels together. An empty sound would divide zero by zero and
// give NaN, which no comparison accepts as loud enough.
double loudness(const std::vector<float>& sound)
{
    double sum = 0;
    for (float s : sound)
        sum += double(s) * s;
    return std::sqrt(sum / double(sound.size()));
}

class SoundFontViews : public ::testing::Test {
protected:
    // A skip in SetUp() keeps the test body from running at all.
    void SetUp() override
    {
        if (!QFile::exists(kFont))
            GTEST_SKIP() << "TimGM6mb.sf2 is not installed";
    }
};

// Loads the font twice, whole and as a view, and takes the presets of the whole one as the truth.
// An ASSERT here ends this function but not the test that called it, so the next font is still
// tried.
void expectPresetsOfPrograms(const QString& font, const Programs& programs)
{
    Synthesiser whole(font);
    ASSERT_TRUE(whole.slot().holdWhole());
    const std::set<Preset> all = presetsOf(whole.font());
    Synthesiser viewed(font);
    ASSERT_TRUE(viewed.slot().holdFor(programs));
    EXPECT_FALSE(viewed.slot().holdsWhole());
    std::set<int> banks;
    for (const auto& [bank, program] : all)
        banks.insert(bank);
    // Bank 128 holds the percussion presets. Without it the loop below would not show that a view
    // keeps drum kits too.
    ASSERT_TRUE(banks.count(128)) << "the font has drum kits";
    for (int bank : banks)
        for (int program = 0; program < 128; ++program) {
            // A preset is due when its program was asked for and the whole font has it in that
            // bank. Asking for program 0 thus keeps both 0:0 and 128:0 where they exist, and a
            // bank without program 11 must still answer null for it.
            const bool expected = programs.test(size_t(program)) && all.count({bank, program});
            EXPECT_EQ(fluid_sfont_get_preset(viewed.font(), bank, program) != nullptr, expected)
                << bank << ":" << program;
        }
}

TEST_F(SoundFontViews, HoldThePresetsOfTheirProgramsInEveryBankAndNoOthers)
{
    // The set includes 0 and 127, the two ends of the program range.
    for (const QString& font : installedFonts())
        expectPresetsOfPrograms(font, programsOf({0, 11, 40, 48, 73, 127}));
}

// What the view leaves out is nothing the piece plays: it sounds the same.
TEST_F(SoundFontViews, PlayAPieceExactlyAsTheWholeFontDoes)
{
    for (const QString& font : installedFonts())
        for (char letter : {'a', 'b', 'c', 'd'}) {
            // Both synthesisers are new for each piece, so no ringing voice, reverb tail or
            // controller setting of the piece before can enter the comparison.
            Synthesiser whole(font);
            ASSERT_TRUE(whole.slot().holdWhole());
            Synthesiser viewed(font);
            ASSERT_TRUE(viewed.slot().holdFor(midiFilePrograms(pieceFile(letter))));
            // Had the slot fallen back to the whole font, the test would compare that font with
            // itself and prove nothing.
            ASSERT_FALSE(viewed.slot().holdsWhole());

            const std::vector<float> expected = whole.render(pieceFile(letter), 15);
            const std::vector<float> sound = viewed.render(pieceFile(letter), 15);
            // Two silent renders would also be equal, so the piece must be heard first.
            EXPECT_GT(loudness(expected), 0.005) << letter;
            float largest = 0;
            for (size_t i = 0; i < sound.size(); ++i)
                largest = std::max(largest, std::abs(sound[i] - expected[i]));
            EXPECT_LE(largest, 1e-6f) << font.toStdString() << " " << letter;
        }
}

// The sample headers of a SoundFont's preset data, terminal record and all.
QByteArrayView sampleHeaders(const QByteArray& presetData)
{
    // A RIFF chunk is a four-letter name, a little-endian 32-bit size and then the data, hence the
    // offsets 4 and 8. The result points into presetData and is valid only while that array lives.
    const qsizetype list = presetData.indexOf("shdr");
    if (list < 0 || list + 8 > presetData.size())
        return {};
    const qsizetype size = qFromLittleEndian<quint32>(presetData.constData() + list + 4);
    // A size that claims more than the bytes at hand is cut to what is there.
    return QByteArrayView(presetData).sliced(list + 8, std::min(size, presetData.size() - list - 8));
}

// Reads a little-endian number of up to four bytes from a 46-byte sample record, highest byte
// first: the bytes 34 12 give 0x12, then 0x1234. The field must lie within the headers.
uint32_t sampleField(QByteArrayView headers, int sample, int at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | uint8_t(headers[46 * sample + at + i]);
    return value;
}

// The other channel of each stereo sample, both known by where their data
// starts; a link to nowhere as 0xffffffff.
std::map<uint32_t, uint32_t> stereoPartners(QByteArrayView headers)
{
    // The terminal record is not a sample and is left out. Empty headers give -1, so the loop does
    // not run and the map stays empty.
    const int count = int(headers.size() / 46) - 1;
    std::map<uint32_t, uint32_t> partners;
    for (int s = 0; s < count; ++s) {
        // Type 1 is a mono sample, which has no partner.
        if (sampleField(headers, s, 44, 2) == 1)
            continue;
        // The link is a record number, which may differ between a view and its file. The start of
        // the sample data does not move, so it serves as the name of a sample in both.
        const int link = int(sampleField(headers, s, 42, 2));
        partners[sampleField(headers, s, 20, 4)] = link < count ? sampleField(headers, link, 20, 4) : 0xffffffff;
    }
    return partners;
}

// From the preset data list, the last of a SoundFont's lists, to the end.
qint64 presetDataAt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The first 12 bytes are the RIFF name, the size and the form type; the lists follow.
    for (qint64 at = 12; file.seek(at);) {
        const QByteArray head = file.read(12);
        if (head.size() < 12)
            return -1;
        // The position returned is that of the word LIST, eight bytes before "pdta".
        if (head.endsWith("pdta"))
            return at;
        // The size does not count the name and itself: a list at 12 with size 100 is followed by
        // one at 120.
        at += 8 + qFromLittleEndian<quint32>(head.constData() + 4);
    }
    return -1;
}

QByteArray presetData(const QString& path)
{
    QFile file(path);
    const qint64 at = presetDataAt(path);
    // The test of the position comes first, so that the -1 of a failed search never reaches
    // seek().
    return at > 0 && file.open(QIODevice::ReadOnly) && file.seek(at) ? file.readAll() : QByteArray();
}

TEST_F(SoundFontViews, KeepBothChannelsOfTheirStereoSamples)
{
    if (!QFile::exists(kStereoFont))
        GTEST_SKIP() << "FluidR3_GM.sf2 is not installed";
    const std::shared_ptr<const SoundFontView> view = SoundFontView::open(kStereoFont, programsOf({0, 48}));
    ASSERT_NE(view, nullptr);
    const qint64 at = presetDataAt(kStereoFont);
    // The view leaves everything before the preset data where it was, so the file's offset holds
    // for the view too, though the two may differ in length after it.
    QByteArray viewed(view->size() - at, '\0');
    ASSERT_TRUE(view->read(at, viewed.data(), viewed.size()));

    // The temporary array lives to the end of this statement, long enough for the map to be built
    // from the view into it.
    const std::map<uint32_t, uint32_t> all = stereoPartners(sampleHeaders(presetData(kStereoFont)));
    const std::map<uint32_t, uint32_t> kept = stereoPartners(sampleHeaders(viewed));
    // Some stereo samples must be kept and some dropped, or the loop below would compare nothing,
    // or a font with itself.
    EXPECT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), all.size());
    for (const auto& [start, partner] : kept) {
        ASSERT_TRUE(all.count(start)) << start;
        // A partner left out, or a link not adapted to new record numbers, would show here as
        // another start or as 0xffffffff.
        EXPECT_EQ(partner, all.at(start)) << start;
    }
}

TEST_F(SoundFontViews, AreLoadedAgainOnlyForAPieceWithProgramsTheLoadedOneLacks)
{
    Synthesiser synthesiser;
    ASSERT_TRUE(synthesiser.slot().holdFor(programsOf({0, 40})));
    // FluidSynth gives a new id to each font it loads, so an unchanged id means that nothing was
    // loaded again.
    const int first = fluid_sfont_get_id(synthesiser.font());
    ASSERT_TRUE(synthesiser.slot().holdFor(programsOf({40})));
    EXPECT_EQ(fluid_sfont_get_id(synthesiser.font()), first);
    // Program 11 is missing from the loaded view, so a new one replaces it. It holds just the
    // programs asked for now: 40 is gone, not carried over.
    ASSERT_TRUE(synthesiser.slot().holdFor(programsOf({0, 11})));
    EXPECT_EQ(synthesiser.slot().programs(), programsOf({0, 11}));
    EXPECT_EQ(fluid_synth_sfcount(synthesiser.synth()), 1);
    EXPECT_TRUE(fluid_sfont_get_preset(synthesiser.font(), 0, 11));
    // Programs nobody knows: the whole font, once.
    ASSERT_TRUE(synthesiser.slot().holdFor(std::nullopt));
    EXPECT_TRUE(synthesiser.slot().holdsWhole());
    const int wholeId = fluid_sfont_get_id(synthesiser.font());
    // The whole font serves any set, so it stays even for a small one.
    ASSERT_TRUE(synthesiser.slot().holdFor(programsOf({0, 89})));
    EXPECT_EQ(fluid_sfont_get_id(synthesiser.font()), wholeId);
}

// The maps file has one line for each mapped region, and a thread's stack adds at least one.
int mappedRegions()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? int(maps.readAll().count('\n')) : -1;
}

// A view unloaded while notes still sound: FluidSynth would keep a thread
// for each such font until the synthesiser goes, its stack mapped.
TEST_F(SoundFontViews, UnloadedUnderSoundingNotesLeaveNothingBehind)
{
    Synthesiser synthesiser;
    // Starts a chord and renders one block of 64 frames, so that the voices are really running
    // when the font is changed.
    const auto soundNotes = [&synthesiser] {
        for (int key : {60, 64, 67})
            fluid_synth_noteon(synthesiser.synth(), 0, key, 100);
        std::array<float, 2 * 64> block{};
        fluid_synth_write_float(synthesiser.synth(), 64, block.data(), 0, 2, block.data(), 1, 2);
    };
    ASSERT_TRUE(synthesiser.slot().holdFor(programsOf({0, 40})));
    soundNotes();
    // Turns between programs 11 and 40, so the loaded view lacks one program each time and has to
    // be replaced. Both calls make an even number of changes and end on 40, so the next call,
    // which starts with 11, also reloads at once.
    const auto change = [&](int times) {
        for (int i = 0; i < times; ++i) {
            soundNotes();
            ASSERT_TRUE(synthesiser.slot().holdFor(programsOf({0, i % 2 ? 40 : 11})));
        }
    };
    // The allocator maps what it needs on the first changes.
    change(10);
    const int before = mappedRegions();
    // One stack left behind for each of these 20 changes would add at least 20 regions, well over
    // the limit of 10.
    change(20);
    EXPECT_EQ(fluid_synth_get_active_voice_count(synthesiser.synth()), 0);
    EXPECT_LT(mappedRegions() - before, 10);
}

// The preset data list's own list of that name, its records from `at` on.
qsizetype listAt(const QByteArray& font, const char* name)
{
    // The search starts at "pdta" so that the same four letters among the sample bytes before it
    // are not taken for the list. The 8 skips name and size.
    return font.indexOf(name, font.indexOf("pdta")) + 8;
}

void putWord(QByteArray& bytes, qsizetype at, uint16_t value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char(value >> 8);
}

// A generator record is two bytes of number and two of amount, and the amount of the first match
// becomes 32767. The list must contain the generator, since the loop ends only when it finds one.
QByteArray withFirstLinkOutOfRange(QByteArray font, const char* list, uint16_t generator)
{
    for (qsizetype at = listAt(font, list);; at += 4)
        if (uint8_t(font[at]) == generator) {
            putWord(font, at + 2, 0x7fff);
            return font;
        }
}

QByteArray withBagsRunningBackwards(QByteArray font)
{
    // Offset 24 of a preset header is the index of its first bag. At 32767 the first preset starts
    // far behind the second.
    putWord(font, listAt(font, "phdr") + 24, 0x7fff);
    return font;
}

QByteArray withStereoLinkToNowhere(QByteArray font)
{
    const qsizetype first = listAt(font, "shdr");
    // The same fields that stereoPartners() reads: the link at 42 and the type at 44.
    putWord(font, first + 42, 0x7fff);
    putWord(font, first + 44, 4);  // the left channel
    return font;
}

// A list after the preset data, which the view cannot rebuild in place.
QByteArray withListAfterPresetData(QByteArray font)
{
    // The length is given because the text contains zero bytes, at which it would otherwise end.
    font += QByteArray("LIST\x04\0\0\0xtra", 12);
    // The RIFF size leaves out its own first 8 bytes. It is written anew so that the form still
    // encloses the added list.
    const uint32_t size = uint32_t(font.size() - 8);
    for (int i = 0; i < 4; ++i)
        font[4 + i] = char(size >> (8 * i));
    return font;
}

// Asks FluidSynth alone, without the view loader, whether it accepts the file. The answer is the
// measure for the slot.
bool loadsWhole(const QString& path)
{
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = new_fluid_synth(settings);
    const bool loaded = fluid_synth_sfload(synth, QFile::encodeName(path).constData(), 1) != FLUID_FAILED;
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return loaded;
}

// A font the view does not understand gives no view; the slot loads it
// whole when FluidSynth can, and fails cleanly when it cannot.
TEST_F(SoundFontViews, OfDamagedFontsAreNoneAndTheFontIsLoadedWholeIfAtAll)
{
    const QByteArray font = fileBytes(kFont);
    QByteArray garbage(4000, '\0');
    // A fixed pattern, so that a failure can be repeated.
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) % 251);
    QByteArray riffGarbage = garbage;
    // A plausible header in front, so that the garbage is met while reading the lists and not at
    // the first four letters. The length stays the same.
    riffGarbage.replace(0, 12, QByteArray("RIFF\xa0\x0f\0\0sfbk", 12));
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut in the samples", font.first(font.size() / 2)},
        {"cut in the preset data", font.first(font.size() - 1000)},
        {"cut after the header", font.first(12)},
        {"an instrument out of range", withFirstLinkOutOfRange(font, "pgen", 41)},
        {"a sample out of range", withFirstLinkOutOfRange(font, "igen", 53)},
        {"bags running backwards", withBagsRunningBackwards(font)},
        {"a stereo link to nowhere", withStereoLinkToNowhere(font)},
        {"a list after the preset data", withListAfterPresetData(font)},
        {"garbage", garbage},
        {"garbage in a RIFF form", riffGarbage},
    };
    QTemporaryDir folder;
    bool someLoadWhole = false;
    for (const auto& [what, bytes] : cases) {
        const QString path = folder.filePath(QStringLiteral("damaged.sf2"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing writes out what is buffered, so the readers below see the complete file.
        file.close();
        // All programs are asked for, so a null result comes from the damage and not from an empty
        // choice.
        EXPECT_EQ(SoundFontView::open(path, Programs().set()), nullptr) << what;
        const bool whole = loadsWhole(path);
        someLoadWhole = someLoadWhole || whole;
        Synthesiser synthesiser(path);
        EXPECT_EQ(synthesiser.slot().holdFor(programsOf({0, 40})), whole) << what;
        EXPECT_EQ(synthesiser.slot().holdsWhole(), whole) << what;
    }
    // If FluidSynth refused all of these files, the fallback to the whole font would have gone
    // untested.
    EXPECT_TRUE(someLoadWhole) << "no case falls back to the whole font";
}

TEST_F(SoundFontViews, ReadNothingOutsideThemselves)
{
    const std::shared_ptr<const SoundFontView> view = SoundFontView::open(kFont, programsOf({0}));
    ASSERT_NE(view, nullptr);
    std::vector<char> bytes(size_t(view->size()));
    ASSERT_TRUE(view->read(0, bytes.data(), view->size()));
    const QByteArray font = fileBytes(kFont);
    // "pdta" stands eight bytes into its list, after LIST and the size.
    const qsizetype presetData = font.indexOf("pdta") - 8;
    // Up to the preset data the file's own bytes, its size aside.
    EXPECT_EQ(QByteArray(bytes.data() + 8, presetData - 8), font.sliced(8, presetData - 8));
    EXPECT_EQ(QByteArray(bytes.data(), 4), "RIFF");
    char byte = 0;
    EXPECT_FALSE(view->read(view->size(), &byte, 1));
    EXPECT_FALSE(view->read(-1, &byte, 1));
    // This range starts inside the view and ends one byte past it. The read must fail rather than
    // deliver the part that exists.
    EXPECT_FALSE(view->read(view->size() - 1, &byte, 2));
}

}  // namespace
}  // namespace orvanta
