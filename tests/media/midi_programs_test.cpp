#include "media/midi_programs.h"

#include <QFile>
#include <gtest/gtest.h>
#include <initializer_list>

namespace orvanta {
namespace {

Programs programsOf(std::initializer_list<int> numbers)
{
    Programs programs;
    for (int n : numbers)
        programs.set(size_t(n));
    return programs;
}

QByteArray bytes(const char* text, size_t size)
{
    // The size is passed because the data is full of zero bytes, and a plain C string would end at
    // the first.
    return QByteArray(text, qsizetype(size));
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray length(4, '\0');
    // The length goes in with its highest byte first: 300 bytes of data give 00 00 01 2c.
    for (int i = 0; i < 4; ++i)
        length[i] = char(data.size() >> (24 - 8 * i));
    return type + length + data;
}

QByteArray track(const QByteArray& events)
{
    return chunk("MTrk", events);
}

QByteArray header(int tracks)
{
    // Six bytes of header data: format 1, the number of tracks and 480 ticks to a quarter note.
    // The number is written into the low byte alone, so it must stay below 256. It need not match
    // the tracks that follow, which some cases rely on.
    return bytes("MThd\0\0\0\6\0\1\0", 11) + char(tracks) + bytes("\1\xe0", 2);
}

QByteArray midiFile(const QList<QByteArray>& tracks)
{
    QByteArray file = header(int(tracks.size()));
    for (const QByteArray& events : tracks)
        file += track(events);
    return file;
}

// A tempo, a system exclusive message and program changes on three
// channels, the drums' among them, one of them by running status.
const char kFirstTrack[] = "\x00\xff\x51\x03\x07\xa1\x20"
                           "\x00\xf0\x05\x7e\x7f\x09\x01\xf7"
                           "\x00\xc0\x0b"
                           "\x00\x90\x3c\x40"
                           "\x60\x3c\x00"  // running status: the note's end
                           "\x00\xc9\x19"
                           "\x00\xff\x2f\x00";
// Holds programs 40 and 73, both on channel 3. The events after them carry one or two data bytes
// that are no programs, such as the 0x40 of the channel pressure, so a reader must know the length
// of each kind.
const char kSecondTrack[] = "\x00\xc3\x28"
                            "\x10\x49"  // running status: another program
                            "\x00\xff\x01\x02\x68\x69"
                            "\x00\xb3\x07\x64"
                            "\x00\xd3\x40"
                            "\x00\xe3\x00\x40"
                            "\x00\xff\x2f\x00";

QByteArray firstTrack()
{
    // One less than the array, to leave out the zero that ends the literal.
    return bytes(kFirstTrack, sizeof kFirstTrack - 1);
}

QByteArray secondTrack()
{
    return bytes(kSecondTrack, sizeof kSecondTrack - 1);
}

TEST(MidiPrograms, AreTheProgramChangesOfEveryTrackAndChannel)
{
    EXPECT_EQ(midiPrograms(midiFile({firstTrack(), secondTrack()})), programsOf({11, 25, 40, 73}));
}

// Every channel plays program 0 until it changes program: it is needed
// exactly when a note may sound before the change.
TEST(MidiPrograms, HoldProgramZeroWhenAChannelPlaysBeforeItChangesProgram)
{
    const QByteArray noteOnZero = bytes("\x00\x90\x3c\x40", 4);
    const QByteArray programFiveOnZero = bytes("\x00\xc0\x05", 3);
    struct Case {
        const char* what;
        QList<QByteArray> tracks;
        Programs programs;
    };
    // Tracks play together, so the order is by tick and not by place in the file. A change at tick
    // 0 comes before a note at tick 16 in another track; at equal ticks in two tracks the order is
    // open, and program 0 is kept. A note-on with velocity 0 is a note's end and needs no program.
    const Case cases[] = {
        {"the change before the note", {programFiveOnZero + noteOnZero}, programsOf({5})},
        {"the note before the change", {noteOnZero + bytes("\x10\xc0\x05", 3)}, programsOf({0, 5})},
        {"only a note's end before the change", {bytes("\x00\x90\x3c\x00", 4) + programFiveOnZero}, programsOf({5})},
        {"a note on a channel that never changes",
         {programFiveOnZero + bytes("\x00\x91\x3c\x40", 4)},
         programsOf({0, 5})},
        {"the change in another track, earlier", {programFiveOnZero, bytes("\x10\x90\x3c\x40", 4)}, programsOf({5})},
        {"the change in another track at the note's tick", {programFiveOnZero, noteOnZero}, programsOf({0, 5})},
        {"neither notes nor changes", {bytes("\x00\xff\x2f\x00", 4)}, programsOf({0})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(midiPrograms(midiFile(c.tracks)), c.programs) << c.what;
}

TEST(MidiPrograms, OfTrackEventsAsTheyAreOrNothingWhenAnEventCannotBeRead)
{
    struct Case {
        const char* what;
        QByteArray events;
        std::optional<Programs> programs;
    };
    // A fault anywhere gives nothing, not the programs read so far. A time has at most four bytes,
    // each but the last with its top bit set, so the fifth byte and the lone 0x81 are both
    // refused. An empty track is no fault, even without an end-of-track event.
    const Case cases[] = {
        {"no program change", bytes("\x00\x90\x3c\x40", 4), programsOf({0})},
        {"no events", QByteArray(), programsOf({0})},
        {"a data byte before any status", bytes("\x00\x3c\x40", 3), std::nullopt},
        {"a time of five bytes", bytes("\xff\xff\xff\xff\x7f\x90\x3c\x40", 8), std::nullopt},
        {"a meta event longer than its track", bytes("\x00\xff\x01\x7f\x41", 5), std::nullopt},
        {"a system exclusive message longer than its track", bytes("\x00\xf0\x10\x7e", 4), std::nullopt},
        {"a program change without its program", bytes("\x00\xc0", 2), std::nullopt},
        {"a program over 127", bytes("\x00\xc0\x80", 3), std::nullopt},
        {"a system message a file cannot hold", bytes("\x00\xf4", 2), std::nullopt},
        {"a time cut off", bytes("\x81", 1), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(midiPrograms(midiFile({c.events})), c.programs) << c.what;
}

// Chunks of other types are skipped wherever they lie, as are track chunks
// past the number the header names; here each would add program 48.
TEST(MidiPrograms, SkipChunksOfOtherTypesAndTracksPastTheNamedNumber)
{
    const QByteArray programs48 = bytes("\x00\xc0\x30", 3);
    const QByteArray other = chunk("XFIH", programs48);
    const QByteArray first = track(firstTrack());
    const QByteArray second = track(secondTrack());
    struct Case {
        const char* what;
        QByteArray file;
        std::optional<Programs> programs;
    };
    // In the last case both named tracks are complete before the damaged chunk, but its length
    // points past the end and the whole file is refused.
    const Case cases[] = {
        {"another chunk before the tracks", header(2) + other + first + second, programsOf({11, 25, 40, 73})},
        {"another chunk between the tracks", header(2) + first + other + second, programsOf({11, 25, 40, 73})},
        {"another chunk after the tracks", header(2) + first + second + other, programsOf({11, 25, 40, 73})},
        {"a track past the named number", header(1) + first + track(programs48), programsOf({11, 25})},
        {"another chunk running past the end", header(2) + first + second + other.chopped(1), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(midiPrograms(c.file), c.programs) << c.what;
}

// Cut anywhere, a file or a track gives nothing or some of the programs
// the whole one has (and program 0, which a piece with nothing to play
// holds): it is never read past its end.
TEST(MidiPrograms, OfAFileOrTrackCutAnywhereAreNothingOrSomeOfTheWholes)
{
    const QByteArray events = firstTrack() + secondTrack();
    // Both event lists are joined in one track here, so a cut can fall at any byte of either.
    const Programs whole = *midiPrograms(midiFile({events}));
    for (qsizetype length = 0; length < events.size(); ++length) {
        // midiFile() writes a length that fits the shortened events, so the cut lies between or
        // inside events and some results are valid. The mask leaves the programs the whole does
        // not have, and there must be none.
        const std::optional<Programs> cut = midiPrograms(midiFile({events.first(length)}));
        if (cut) {
            EXPECT_EQ(*cut & ~(whole | programsOf({0})), Programs()) << length;
        }
    }
    const QByteArray file = midiFile({firstTrack(), secondTrack()});
    // Here the lengths and the track count still describe the full file, so no cut can pass. Even
    // a cut exactly between the tracks leaves one track where the header names two.
    for (qsizetype length = 0; length < file.size(); ++length)
        EXPECT_EQ(midiPrograms(file.first(length)), std::nullopt) << length;
}

TEST(MidiPrograms, OfTheShippedPiecesAreTheNineteenTheyPlay)
{
    Programs all;
    for (char letter : {'a', 'b', 'c', 'd'}) {
        const std::optional<Programs> programs =
            midiFilePrograms(QStringLiteral(ORVANTA_SOURCE_DIR "/resources/music/orvanta%1.mid").arg(QChar(letter)));
        ASSERT_TRUE(programs) << letter;
        all |= *programs;
        if (letter == 'a') {  // every channel of the first piece changes program before it plays
            EXPECT_EQ(*programs, programsOf({42, 46, 48, 60, 71, 73}));
        }
    }
    EXPECT_EQ(all, programsOf({0, 11, 12, 24, 32, 33, 40, 41, 42, 46, 48, 49, 60, 68, 71, 73, 74, 75, 89}));
}

}  // namespace
}  // namespace orvanta
