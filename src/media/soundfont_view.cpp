/*
 * Serves a SoundFont file as a smaller one that holds only the presets of the wanted programs and
 * what they use. The preset data at the file's end is read into memory, checked, split into its
 * lists, cut down level by level from presets to instruments to samples, and put together again
 * with new indices. Nothing is written to disk: read() answers from the rebuilt header, the open
 * file and the rebuilt preset data, as if they lay one after another. The sample data before the
 * preset data keeps its place, so only indices between records change. The checks have to pass
 * before anything is cut down, because the later steps index by the file's own numbers without
 * looking again. Whatever fails on the way makes open() return null.
 */
#include "media/soundfont_view.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orvanta {

namespace {

constexpr int kChunkHeader = 8;
constexpr int kRiffHeader = 12;
constexpr int kListHeader = 12;  // the chunk header and the list's type
// Sizes and field positions in bytes as they lie in the file; records are sliced from raw bytes by
// these, so neither struct padding nor the machine's byte order matters.
constexpr int kPresetHeaderSize = 38;
constexpr int kPresetProgramAt = 20;
constexpr int kPresetBagAt = 24;
constexpr int kInstrumentHeaderSize = 22;
constexpr int kInstrumentBagAt = 20;
constexpr int kBagSize = 4;
constexpr int kModulatorSize = 10;
constexpr int kGeneratorSize = 4;
constexpr int kSampleHeaderSize = 46;
constexpr int kSampleLinkAt = 42;
constexpr int kSampleTypeAt = 44;
// The generator whose amount is not a setting but an index: of an instrument in a preset's zone,
// and, for the next constant, of a sample in an instrument's zone.
constexpr uint16_t kInstrumentGenerator = 41;
constexpr uint16_t kSampleGenerator = 53;
constexpr uint16_t kMonoSample = 1;
// A flag beside the channel in a sample's type; it is masked off before types are compared, so
// 0x8001 counts as mono just as 1 does.
constexpr uint16_t kRomSample = 0x8000;

// Reads from the highest byte down: the bytes 34 12 (hex) give 0x12 first, then 0x1234. The caller
// makes sure that the range lies inside the bytes.
uint32_t littleEndian(QByteArrayView bytes, qsizetype at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

void putLittleEndian(QByteArray& bytes, qsizetype at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

QByteArray littleEndianBytes(uint32_t value)
{
    QByteArray bytes(4, '\0');
    putLittleEndian(bytes, 0, value, 4);
    return bytes;
}

// Reads exactly count bytes or fails. pread may deliver less than asked, so it goes on from where
// it stopped; an interrupted call is repeated, and the end of the file before count is reached is
// a failure. The descriptor's own position is neither used nor moved.
bool readFully(int file, qint64 at, char* to, qint64 count)
{
    while (count > 0) {
        const ssize_t got = ::pread(file, to, size_t(count), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        to += got;
        count -= got;
    }
    return true;
}

// Records of one size, the last of them the terminal record.
struct Records {
    // A view, not a copy: the buffer the records were split from must outlive them.
    QByteArrayView bytes;
    int size = 1;

    // Includes the terminal record, which is why callers subtract one to get the number of real
    // records.
    int count() const { return int(bytes.size() / size); }
    QByteArrayView record(int index) const { return bytes.sliced(qsizetype(index) * size, size); }
    uint32_t field(int index, int at, int width) const { return littleEndian(record(index), at, width); }
};

// The presets or the instruments: each a header whose bags, its zones, hold
// the generators and modulators; one generator of each zone links it to
// what the level below holds.
struct Level {
    Records headers;
    int bagAt = 0;
    Records bags, modulators, generators;
    uint16_t linkGenerator = 0;

    // Header h owns the bags from firstBag(h) up to, not including, firstBag(h + 1), and a bag
    // owns its generators and modulators the same way. The terminal record gives the last real one
    // its end, so h + 1 exists for every real h.
    int firstBag(int header) const { return int(headers.field(header, bagAt, 2)); }
    int firstGenerator(int bag) const { return int(bags.field(bag, 0, 2)); }
    int firstModulator(int bag) const { return int(bags.field(bag, 2, 2)); }
    uint16_t generatorKind(int index) const { return uint16_t(generators.field(index, 0, 2)); }
    uint16_t generatorAmount(int index) const { return uint16_t(generators.field(index, 2, 2)); }
};

// Each list's indices into the next run on, and its terminal record closes it.
bool indicesRunOn(const Records& records, int at, int nextCount)
{
    for (int i = 0; i + 1 < records.count(); ++i)
        if (records.field(i, at, 2) > records.field(i + 1, at, 2))
            return false;
    // Ascending indices that end at the next list's terminal record cannot point outside that
    // list. With 5 bags, terminal included, the terminal header must hold 4.
    return records.field(records.count() - 1, at, 2) == uint32_t(nextCount - 1);
}

// Makes the unchecked indexing in linkedBy and copyZone valid: each range lies inside its list,
// and each link is below linkedCount, the number of real records in the level below.
bool isConsistent(const Level& level, int linkedCount)
{
    if (!indicesRunOn(level.headers, level.bagAt, level.bags.count()) ||
        !indicesRunOn(level.bags, 0, level.generators.count()) ||
        !indicesRunOn(level.bags, 2, level.modulators.count()))
        return false;
    // The terminal generator is left out: no zone reaches it, so its content is never followed as
    // a link.
    for (int g = 0; g + 1 < level.generators.count(); ++g)
        if (level.generatorKind(g) == level.linkGenerator && level.generatorAmount(g) >= linkedCount)
            return false;
    return true;
}

// The preset data's nine lists, in the order the format gives them.
struct PresetData {
    Level presets, instruments;
    Records samples;
};

std::optional<PresetData> splitPresetData(QByteArrayView data)
{
    static const std::array<std::pair<const char*, int>, 9> kLists{{{"phdr", kPresetHeaderSize},
                                                                    {"pbag", kBagSize},
                                                                    {"pmod", kModulatorSize},
                                                                    {"pgen", kGeneratorSize},
                                                                    {"inst", kInstrumentHeaderSize},
                                                                    {"ibag", kBagSize},
                                                                    {"imod", kModulatorSize},
                                                                    {"igen", kGeneratorSize},
                                                                    {"shdr", kSampleHeaderSize}}};
    std::array<Records, 9> lists;
    qsizetype at = 0;
    for (size_t i = 0; i < kLists.size(); ++i) {
        // The length is tested first, since slicing beyond the data is not allowed.
        if (data.size() - at < kChunkHeader || data.sliced(at, 4) != QByteArrayView(kLists[i].first))
            return std::nullopt;
        const qint64 size = littleEndian(data, at + 4, 4);
        const int recordSize = kLists[i].second;
        // At least one record is required, the terminal one, so count() - 1 is never negative. A
        // phdr list of 76 bytes, for example, holds two records of 38: one preset and the
        // terminal.
        if (size > data.size() - at - kChunkHeader || size % recordSize != 0 || size < recordSize)
            return std::nullopt;
        lists[i] = {data.sliced(at + kChunkHeader, size), recordSize};
        at += kChunkHeader + size;
    }
    return PresetData{{lists[0], kPresetBagAt, lists[1], lists[2], lists[3], kInstrumentGenerator},
                      {lists[4], kInstrumentBagAt, lists[5], lists[6], lists[7], kSampleGenerator},
                      lists[8]};
}

// Only the program number decides, not the bank, so presets that share a program in several banks
// are all kept.
std::vector<int> presetsOf(const Records& presets, const Programs& programs)
{
    std::vector<int> kept;
    for (int p = 0; p + 1 < presets.count(); ++p) {
        const uint32_t program = presets.field(p, kPresetProgramAt, 2);
        // The bound comes before the test because the file can hold any 16-bit number here.
        if (program < programs.size() && programs.test(program))
            kept.push_back(p);
    }
    return kept;
}

// What the kept headers' zones link to, in the order of the level below.
std::vector<int> linkedBy(const Level& level, const std::vector<int>& kept, int linkedCount)
{
    // Flags instead of a list drop duplicates and give ascending order: links to 7, 2 and 7 come
    // out as 2, 7.
    std::vector<bool> used(linkedCount);
    for (int header : kept)
        for (int g = level.firstGenerator(level.firstBag(header)); g < level.firstGenerator(level.firstBag(header + 1));
             ++g)
            if (level.generatorKind(g) == level.linkGenerator)
                used[level.generatorAmount(g)] = true;
    std::vector<int> linked;
    for (int i = 0; i < linkedCount; ++i)
        if (used[i])
            linked.push_back(i);
    return linked;
}

bool isStereoPart(uint16_t type)
{
    return (type & ~kRomSample) != kMonoSample;
}

// Every sample is mono or one channel of a stereo sample whose other channel is there.
bool samplesAreConsistent(const Records& samples)
{
    const int count = samples.count() - 1;
    for (int s = 0; s < count; ++s) {
        const uint16_t channel = uint16_t(samples.field(s, kSampleTypeAt, 2)) & ~kRomSample;
        // Besides mono, the three stereo types a sample can have: right, left and linked. Any
        // other type makes the whole font refused.
        const bool known = channel == kMonoSample || channel == 2 || channel == 4 || channel == 8;
        if (!known || (channel != kMonoSample && samples.field(s, kSampleLinkAt, 2) >= uint32_t(count)))
            return false;
    }
    return true;
}

// The samples with the other channel of each stereo sample among them.
std::vector<int> withStereoPartners(const Records& samples, const std::vector<int>& used)
{
    // Follows links from sample to sample until no new one turns up. The kept flag ends the circle
    // of a pair: 3 brings in 4, 4 brings in 3 again, and 3 is skipped.
    std::vector<bool> kept(samples.count() - 1);
    std::vector<int> pending = used;
    while (!pending.empty()) {
        const int s = pending.back();
        pending.pop_back();
        if (kept[s])
            continue;
        kept[s] = true;
        if (isStereoPart(uint16_t(samples.field(s, kSampleTypeAt, 2))))
            pending.push_back(int(samples.field(s, kSampleLinkAt, 2)));
    }
    std::vector<int> all;
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i])
            all.push_back(int(i));
    return all;
}

// Turns a list of kept old indices around: with 2 and 7 kept out of 9, entry 2 becomes 0, entry 7
// becomes 1 and the rest stay -1. The -1 is never written to a font, since everything a kept
// record links to is itself kept.
std::vector<int> newIndices(const std::vector<int>& kept, int oldCount)
{
    std::vector<int> index(oldCount, -1);
    for (size_t i = 0; i < kept.size(); ++i)
        index[kept[i]] = int(i);
    return index;
}

// The lists of a level as they grow; their sizes so far serve as the next free index.
struct LevelLists {
    QByteArray headers, bags, modulators, generators;
};

QByteArray withField(QByteArrayView record, int at, uint32_t value, int width)
{
    QByteArray copy = record.toByteArray();
    putLittleEndian(copy, at, value, width);
    return copy;
}

// Makes the bag for a zone whose generators and modulators are still to be added: it points at the
// present ends of both lists. With 12 bytes of generators there, its first generator is 3. The
// numbers fit in two bytes because the cut-down lists are no longer than the checked ones they
// come from.
QByteArray bag(const LevelLists& lists)
{
    QByteArray record(kBagSize, '\0');
    putLittleEndian(record, 0, uint32_t(lists.generators.size() / kGeneratorSize), 2);
    putLittleEndian(record, 2, uint32_t(lists.modulators.size() / kModulatorSize), 2);
    return record;
}

void copyZone(const Level& level, int b, const std::vector<int>& linkIndex, LevelLists& to)
{
    // Must come before the zone's own records are added, or the bag would point past them.
    to.bags += bag(to);
    for (int g = level.firstGenerator(b); g < level.firstGenerator(b + 1); ++g) {
        const QByteArrayView generator = level.generators.record(g);
        to.generators += level.generatorKind(g) == level.linkGenerator
                             ? withField(generator, 2, uint32_t(linkIndex[level.generatorAmount(g)]), 2)
                             : generator.toByteArray();
    }
    for (int m = level.firstModulator(b); m < level.firstModulator(b + 1); ++m)
        to.modulators += level.modulators.record(m).toByteArray();
}

// The kept headers with their zones, each link renumbered, and the terminal records.
LevelLists keepHeaders(const Level& level, const std::vector<int>& kept, const std::vector<int>& linkIndex)
{
    LevelLists lists;
    // Like bag(), this notes the present end of the bag list, so it has to run before the header's
    // zones are copied. Two kept headers with 2 and 3 bags get 0 and 2, and the terminal header 5.
    const auto addHeader = [&](int h) {
        lists.headers += withField(level.headers.record(h), level.bagAt, uint32_t(lists.bags.size() / kBagSize), 2);
    };
    for (int h : kept) {
        addHeader(h);
        for (int b = level.firstBag(h); b < level.firstBag(h + 1); ++b)
            copyZone(level, b, linkIndex, lists);
    }
    addHeader(level.headers.count() - 1);
    // The terminal bag is made before the terminal modulator and generator are added, so that its
    // indices point at exactly those two records, as indicesRunOn demands of a font.
    lists.bags += bag(lists);
    lists.modulators += level.modulators.record(level.modulators.count() - 1).toByteArray();
    lists.generators += level.generators.record(level.generators.count() - 1).toByteArray();
    return lists;
}

// Only the link changes. A sample's positions in the sample data stay right because that data is
// served unmoved.
QByteArray keepSamples(const Records& samples, const std::vector<int>& kept, const std::vector<int>& sampleIndex)
{
    QByteArray list;
    for (int s : kept) {
        const bool stereo = isStereoPart(uint16_t(samples.field(s, kSampleTypeAt, 2)));
        // A mono sample's link was never checked and may name anything, so it becomes 0 instead of
        // being looked up.
        const uint32_t link = stereo ? uint32_t(sampleIndex[samples.field(s, kSampleLinkAt, 2)]) : 0;
        list += withField(samples.record(s), kSampleLinkAt, link, 2);
    }
    return list + samples.record(samples.count() - 1).toByteArray();
}

// RIFF wants a padding byte after data of odd length; none is needed here, as every record size is
// even.
QByteArray chunk(const char* id, const QByteArray& data)
{
    return QByteArray(id, 4) + littleEndianBytes(uint32_t(data.size())) + data;
}

QByteArray presetDataList(const LevelLists& presets, const LevelLists& instruments, const QByteArray& samples)
{
    const QByteArray lists =
        chunk("phdr", presets.headers) + chunk("pbag", presets.bags) + chunk("pmod", presets.modulators) +
        chunk("pgen", presets.generators) + chunk("inst", instruments.headers) + chunk("ibag", instruments.bags) +
        chunk("imod", instruments.modulators) + chunk("igen", instruments.generators) + chunk("shdr", samples);
    return chunk("LIST", "pdta" + lists);
}

// The preset data list of the kept programs alone, or nothing.
std::optional<QByteArray> rebuildPresetData(QByteArrayView data, const Programs& programs)
{
    const std::optional<PresetData> font = splitPresetData(data);
    if (!font)
        return std::nullopt;
    const int instrumentCount = font->instruments.headers.count() - 1;
    const int sampleCount = font->samples.count() - 1;
    if (!isConsistent(font->presets, instrumentCount) || !isConsistent(font->instruments, sampleCount) ||
        !samplesAreConsistent(font->samples))
        return std::nullopt;
    const std::vector<int> presets = presetsOf(font->presets.headers, programs);
    if (presets.empty())
        return std::nullopt;
    // Each level's selection comes from the one above, and partners are added last, so the indices
    // made from these lists cover every link that is rewritten.
    const std::vector<int> instruments = linkedBy(font->presets, presets, instrumentCount);
    const std::vector<int> samples =
        withStereoPartners(font->samples, linkedBy(font->instruments, instruments, sampleCount));
    const std::vector<int> sampleIndex = newIndices(samples, sampleCount);
    return presetDataList(keepHeaders(font->presets, presets, newIndices(instruments, instrumentCount)),
                          keepHeaders(font->instruments, instruments, sampleIndex),
                          keepSamples(font->samples, samples, sampleIndex));
}

// Where the file's preset data list lies: the last chunk of its RIFF form.
struct FileLayout {
    QByteArray header;
    // Where the list's chunk header starts, while the size below counts only what follows the
    // list's type.
    qint64 presetDataAt = 0;
    qint64 presetDataSize = 0;
};

std::optional<FileLayout> findPresetData(int file, qint64 fileSize)
{
    FileLayout layout{QByteArray(kRiffHeader, '\0')};
    if (!readFully(file, 0, layout.header.data(), kRiffHeader) || !layout.header.startsWith("RIFF") ||
        layout.header.sliced(8) != "sfbk")
        return std::nullopt;
    // The RIFF size leaves out the first 8 bytes, which are added here. Bytes of the file after
    // that end are ignored.
    const qint64 end = kChunkHeader + qint64(littleEndian(layout.header, 4, 4));
    if (end > fileSize)
        return std::nullopt;
    for (qint64 at = kRiffHeader; at < end;) {
        // Only each list's 12 header bytes are read; the sample data is stepped over by its size.
        QByteArray head(kListHeader, '\0');
        if (end - at < kListHeader || !readFully(file, at, head.data(), kListHeader))
            return std::nullopt;
        const qint64 size = littleEndian(head, 4, 4);
        // An odd size would need a padding byte, which the step to the next list does not allow
        // for, so it is refused.
        if (head.first(4) != "LIST" || size % 2 != 0 || size < 4 || size > end - at - kChunkHeader)
            return std::nullopt;
        if (head.sliced(8) == "pdta") {
            layout.presetDataAt = at;
            layout.presetDataSize = size - 4;
            // Only the last list can be rebuilt without moving what follows.
            return at + kChunkHeader + size == end ? std::optional(layout) : std::nullopt;
        }
        at += kChunkHeader + size;
    }
    return std::nullopt;
}

// Refuses anything but a regular file, since the layout is found by size and by reading at chosen
// positions.
std::optional<qint64> regularFileSize(int file)
{
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_size;
}

struct RebuiltFile {
    QByteArray header;
    qint64 presetDataAt = 0;
    QByteArray presetData;
};

std::optional<RebuiltFile> rebuild(int file, const Programs& programs)
{
    const std::optional<qint64> size = regularFileSize(file);
    const std::optional<FileLayout> layout = size ? findPresetData(file, *size) : std::nullopt;
    if (!layout)
        return std::nullopt;
    QByteArray data(layout->presetDataSize, '\0');
    if (!readFully(file, layout->presetDataAt + kListHeader, data.data(), data.size()))
        return std::nullopt;
    std::optional<QByteArray> presetData = rebuildPresetData(data, programs);
    if (!presetData)
        return std::nullopt;
    RebuiltFile rebuilt{layout->header, layout->presetDataAt, std::move(*presetData)};
    // The RIFF size has to match the new length, less its own 8 bytes: preset data at 1000 and 500
    // bytes long give 1492.
    putLittleEndian(rebuilt.header, 4, uint32_t(rebuilt.presetDataAt + rebuilt.presetData.size() - kChunkHeader), 4);
    return rebuilt;
}

}  // namespace

std::shared_ptr<const SoundFontView> SoundFontView::open(const QString& path, const Programs& programs)
{
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before
    // rebuild() could refuse it.
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return nullptr;
    std::optional<RebuiltFile> rebuilt = rebuild(file, programs);
    // Until a view exists the descriptor has no owner, so it is closed here; afterwards the view's
    // destructor closes it.
    if (!rebuilt) {
        ::close(file);
        return nullptr;
    }
    return std::shared_ptr<const SoundFontView>(
        new SoundFontView(file, std::move(rebuilt->header), rebuilt->presetDataAt, std::move(rebuilt->presetData)));
}

SoundFontView::SoundFontView(int file, QByteArray header, qint64 presetDataAt, QByteArray presetData)
    : file_(file), header_(std::move(header)), presetDataAt_(presetDataAt), presetData_(std::move(presetData))
{
}

SoundFontView::~SoundFontView()
{
    ::close(file_);
}

bool SoundFontView::read(qint64 at, char* to, qint64 count) const
{
    // Subtracting from size() rather than adding count to at keeps a huge count from overflowing.
    if (at < 0 || count < 0 || count > size() - at)
        return false;
    // The rebuilt header, the file's own bytes, the rebuilt preset data.
    const qint64 end = at + count;
    // Each turn serves one region and moves on. With the preset data at 1000, a read of 2000 bytes
    // at 8 takes 4 from the header, 988 from the file and 1008 from the rebuilt data.
    for (qint64 from = at; from < end;) {
        char* into = to + (from - at);
        if (from < kRiffHeader) {
            const qint64 n = std::min<qint64>(kRiffHeader, end) - from;
            std::memcpy(into, header_.constData() + from, size_t(n));
            from += n;
        } else if (from < presetDataAt_) {
            const qint64 n = std::min(presetDataAt_, end) - from;
            // Fails if the file has become shorter since it was opened; the buffer may then be
            // partly filled.
            if (!readFully(file_, from, into, n))
                return false;
            from += n;
        } else {
            std::memcpy(into, presetData_.constData() + (from - presetDataAt_), size_t(end - from));
            from = end;
        }
    }
    return true;
}

}  // namespace orvanta
