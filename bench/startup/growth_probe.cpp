// What the music keeps of each change of piece: the player goes through
// 1 000 changes as 换音乐 makes them with the music on (close, open the next
// piece, play it), each given a moment to sound, and reports its resident
// memory after the first 100 changes and after the last.
//   growth_probe <music module> <folder of orvantaa.mid … orvantad.mid>
#include "media/fluid_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kWarmUp = 100;
constexpr int kChanges = 1000;

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: growth_probe <music module> <folder of the pieces>\n");
        return 2;
    }
    orvanta::FluidMediaPlayer player({QString::fromLocal8Bit(argv[1])});
    QStringList errors;
    QObject::connect(&player, &orvanta::MediaPlayer::failed, [&errors](const QString& text) { errors << text; });
    QObject::connect(&player, &orvanta::MediaPlayer::notified, [&player] { player.Play(); });
    const QDir pieces(QString::fromLocal8Bit(argv[2]));
    const auto piece = [&pieces](int index) {
        return pieces.filePath(QStringLiteral("orvanta%1.mid").arg(QChar('a' + index % 4)));
    };
    player.setFileName(piece(0));
    player.Open();
    player.Play();
    player.startEngine();
    QTest::qWait(2000);
    double afterWarmUp = 0;
    for (int change = 1; change <= kChanges; ++change) {
        player.Close();
        player.setFileName(piece(change));
        player.Open();
        QTest::qWait(40);  // the notice of the interrupted piece plays the new one
        if (change == kWarmUp)
            afterWarmUp = residentMegabytes();
    }
    QTest::qWait(2000);
    const double atEnd = residentMegabytes();
    std::printf("%.1f %.1f %.1f\n", afterWarmUp, atEnd, (atEnd - afterWarmUp) * 1024.0 / (kChanges - kWarmUp));
    for (const QString& error : errors)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return errors.isEmpty() ? 0 : 1;
}
