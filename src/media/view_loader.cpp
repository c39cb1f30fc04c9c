/*
 * Lets FluidSynth load a SoundFontView as though it were a file. RegisteredView enters a view in a
 * process-wide table under a generated name. When FluidSynth opens that name, openFont wraps the
 * view in a ViewFile; a name not in the table is opened from disk as a PlainFile. The read, seek,
 * tell and close callbacks then work on either through FontFile. The mutex guards the table alone,
 * while an open file carries its own position.
 */
#include "media/view_loader.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace orvanta {

namespace {

// Never destroyed: a music thread still at work when the program ends may
// yet open a view.
struct Registry {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const SoundFontView>> views;
};

Registry& registry()
{
    static auto* const views = new Registry;
    return *views;
}

// The shared pointer is copied while the lock is held, so the view stays alive for the caller even
// if its name is erased a moment later.
std::shared_ptr<const SoundFontView> registeredView(const char* name)
{
    Registry& views = registry();
    const std::lock_guard lock(views.lock);
    const auto found = views.views.find(name);
    return found == views.views.end() ? nullptr : found->second;
}

// A file FluidSynth reads through the loader's callbacks.
class FontFile {
public:
    virtual ~FontFile() = default;
    virtual bool read(void* to, qint64 count) = 0;
    virtual bool seek(qint64 offset, int origin) = 0;
    virtual qint64 tell() = 0;
};

class ViewFile final : public FontFile {
public:
    explicit ViewFile(std::shared_ptr<const SoundFontView> view) : view_(std::move(view)) {}

    bool read(void* to, qint64 count) override
    {
        // A failed read leaves the position where it was.
        if (!view_->read(at_, static_cast<char*>(to), count))
            return false;
        at_ += count;
        return true;
    }

    bool seek(qint64 offset, int origin) override
    {
        // An origin other than SEEK_SET or SEEK_CUR counts from the end. A target past the end is
        // accepted here; reading bytes there fails in the view.
        const qint64 base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? at_ : view_->size();
        if (base + offset < 0)
            return false;
        at_ = base + offset;
        return true;
    }

    qint64 tell() override { return at_; }

private:
    std::shared_ptr<const SoundFontView> view_;
    qint64 at_ = 0;
};

class PlainFile final : public FontFile {
public:
    explicit PlainFile(FILE* file) : file_(file) {}
    ~PlainFile() override { std::fclose(file_); }

    // Asks for one item of count bytes, so a short read fails as a whole.
    bool read(void* to, qint64 count) override { return std::fread(to, size_t(count), 1, file_) == 1; }
    bool seek(qint64 offset, int origin) override { return ::fseeko(file_, off_t(offset), origin) == 0; }
    qint64 tell() override { return ::ftello(file_); }

private:
    FILE* file_;
};

void* openFont(const char* name)
{
    // The pointer becomes a FontFile* before it turns into void*, because the other callbacks cast
    // it back to exactly that type.
    if (std::shared_ptr<const SoundFontView> view = registeredView(name))
        return static_cast<FontFile*>(new ViewFile(std::move(view)));
    FILE* file = std::fopen(name, "rb");
    return file ? static_cast<FontFile*>(new PlainFile(file)) : nullptr;
}

int readFont(void* to, fluid_long_long_t count, void* file)
{
    return static_cast<FontFile*>(file)->read(to, count) ? FLUID_OK : FLUID_FAILED;
}

int seekFont(void* file, fluid_long_long_t offset, int origin)
{
    return static_cast<FontFile*>(file)->seek(offset, origin) ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t tellFont(void* file)
{
    return static_cast<FontFile*>(file)->tell();
}

int closeFont(void* file)
{
    // The virtual destructor closes the disk file or gives up the share in the view.
    delete static_cast<FontFile*>(file);
    return FLUID_OK;
}

}  // namespace

RegisteredView::RegisteredView(std::shared_ptr<const SoundFontView> view)
{
    // The counter is atomic, so views registered on two threads at once still get different names.
    static std::atomic<int> made{0};
    name_ = "orvanta-soundfont-view-" + std::to_string(++made);
    Registry& views = registry();
    const std::lock_guard lock(views.lock);
    views.views.emplace(name_, std::move(view));
}

RegisteredView::~RegisteredView()
{
    Registry& views = registry();
    const std::lock_guard lock(views.lock);
    // This stops later opens by name; a ViewFile already open keeps its own share of the view.
    views.views.erase(name_);
}

void addViewLoader(fluid_settings_t* settings, fluid_synth_t* synth)
{
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (!loader)
        return;  // the synthesiser's own loader still reads whole files
    fluid_sfloader_set_callbacks(loader, openFont, readFont, seekFont, tellFont, closeFont);
    fluid_synth_add_sfloader(synth, loader);  // the synthesiser owns it from now on
}

}  // namespace orvanta
