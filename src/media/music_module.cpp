#include "media/fluid_engine.h"
#include "platform/media_player.h"

#include <QCoreApplication>

// The module's entry point, looked up by name when the program loads it.
extern "C" __attribute__((visibility("default"))) orvanta::MusicEngine*
orvanta_start_music_engine(orvanta::MusicEngine::Listener listener, QString* error)
{
    try {
        return orvanta::FluidEngine::start(std::move(listener)).release();
    } catch (const orvanta::MediaError& e) {
        *error = QString::fromUtf8(e.what());
    } catch (const std::exception&) {
        *error = QCoreApplication::translate("Music", "无法启动音乐合成器。");
    }
    return nullptr;
}
