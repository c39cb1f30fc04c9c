#include "platform/widgets/accessible_extents.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <optional>

namespace orvanta {

namespace {

// Where Qt's bridge lives on the accessibility bus, and the names of its
// questions about places, as the AT-SPI protocol gives them.
const QString kBusName = QStringLiteral("a11y");
const QString kObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kNullPath = QStringLiteral("/org/a11y/atspi/null");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
const QString kText = QStringLiteral("org.a11y.atspi.Text");

enum class Coordinates : uint { Screen = 0, Window = 1, Parent = 2 };

// An object as the protocol names it: the bus name of its program and its path.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& out, const ObjectReference& reference)
{
    out.beginStructure();
    out << reference.service << reference.path;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, ObjectReference& reference)
{
    in.beginStructure();
    in >> reference.service >> reference.path;
    in.endStructure();
    return in;
}

}  // namespace
}  // namespace orvanta

Q_DECLARE_METATYPE(orvanta::ObjectReference)

namespace orvanta {

namespace {

// Qt's coordinates are the screen's pixels divided by its scale, counted
// from the screen's top left corner, which both share.
QScreen* screenAtScaled(QPoint at)
{
    QScreen* screen = QGuiApplication::screenAt(at);
    return screen ? screen : QGuiApplication::primaryScreen();
}

QScreen* screenAtPixel(QPoint at)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect scaled = screen->geometry();
        const QRect pixels(scaled.topLeft(), (QSizeF(scaled.size()) * screen->devicePixelRatio()).toSize());
        if (pixels.contains(at))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

QPoint toPixels(QPoint scaled)
{
    QScreen* screen = screenAtScaled(scaled);
    if (!screen)
        return scaled;
    const QPoint origin = screen->geometry().topLeft();
    return origin + (QPointF(scaled - origin) * screen->devicePixelRatio()).toPoint();
}

QPoint fromPixels(QPoint pixel)
{
    QScreen* screen = screenAtPixel(pixel);
    if (!screen)
        return pixel;
    const QPoint origin = screen->geometry().topLeft();
    return origin + (QPointF(pixel - origin) / screen->devicePixelRatio()).toPoint();
}

QRect toPixels(const QRect& scaled)
{
    QScreen* screen = screenAtScaled(scaled.topLeft());
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return {toPixels(scaled.topLeft()), (QSizeF(scaled.size()) * ratio).toSize()};
}

QAccessibleInterface* interfaceAt(const QString& path)
{
    if (path == kRootPath)
        return QAccessible::queryAccessibleInterface(qApp);
    bool ok = false;
    const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&ok);
    return ok ? QAccessible::accessibleInterface(id) : nullptr;
}

QString pathOf(QAccessibleInterface* face)
{
    if (!face || !face->isValid())
        return kNullPath;
    if (face->role() == QAccessible::Application)
        return kRootPath;
    return kObjectsPath + QLatin1Char('/') + QString::number(QAccessible::uniqueId(face));
}

// The window an object lies in: its ancestor just below the application.
QAccessibleInterface* windowOf(QAccessibleInterface* face)
{
    while (face->parent() && face->parent()->role() != QAccessible::Application)
        face = face->parent();
    return face;
}

// Where the protocol counts from: the screen, the object's window or its parent.
std::optional<QPoint> originFor(QAccessibleInterface* face, uint coordinates)
{
    switch (Coordinates(coordinates)) {
    case Coordinates::Screen: return QPoint();
    case Coordinates::Window: return toPixels(windowOf(face)->rect()).topLeft();
    case Coordinates::Parent: return face->parent() ? toPixels(face->parent()->rect()).topLeft() : QPoint();
    }
    return std::nullopt;
}

// The place of a character or a run of them, as four numbers.
QVariantList extentsList(const QRect& pixels)
{
    return {pixels.x(), pixels.y(), pixels.width(), pixels.height()};
}

// Answers the bridge's questions about places in the screen's pixels; hands
// every other question, and every one it cannot answer, to the bridge.
class ScreenPixelAnswers final : public QDBusVirtualObject {
public:
    ScreenPixelAnswers(QDBusVirtualObject* bridge, QObject* parent) : QDBusVirtualObject(parent), bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (answer(message, connection))
            return true;
        return bridge_ && bridge_->handleMessage(message, connection);
    }

private:
    bool answer(const QDBusMessage& message, const QDBusConnection& connection) const
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        QAccessibleInterface* face = interfaceAt(message.path());
        if (!face || !face->isValid())
            return false;
        const std::optional<QVariantList> reply = message.interface() == kComponent ? componentAnswer(face, message)
                                                  : message.interface() == kText    ? textAnswer(face, message)
                                                                                    : std::nullopt;
        if (!reply)
            return false;
        connection.send(message.createReply(*reply));
        return true;
    }

    static std::optional<QVariantList> componentAnswer(QAccessibleInterface* face, const QDBusMessage& message)
    {
        const QString& call = message.member();
        const QVariantList args = message.arguments();
        if (call == QLatin1String("GetSize")) {
            const QSize size = toPixels(face->rect()).size();
            return QVariantList{size.width(), size.height()};
        }
        if (call == QLatin1String("GetExtents") || call == QLatin1String("GetPosition")) {
            const std::optional<QPoint> origin = args.size() == 1 ? originFor(face, args[0].toUInt()) : std::nullopt;
            if (!origin)
                return std::nullopt;
            const QRect place = toPixels(face->rect()).translated(-*origin);
            if (call == QLatin1String("GetPosition"))
                return QVariantList{place.x(), place.y()};
            return QVariantList{QVariant::fromValue(place)};
        }
        if (call != QLatin1String("Contains") && call != QLatin1String("GetAccessibleAtPoint"))
            return std::nullopt;
        const std::optional<QPoint> origin = args.size() == 3 ? originFor(face, args[2].toUInt()) : std::nullopt;
        if (!origin)
            return std::nullopt;
        const QPoint pixel = QPoint(args[0].toInt(), args[1].toInt()) + *origin;
        if (call == QLatin1String("Contains"))
            return QVariantList{toPixels(face->rect()).contains(pixel)};
        return QVariantList{QVariant::fromValue(ObjectReference{
            QDBusConnection(kBusName).baseService(), QDBusObjectPath(pathOf(innermostAt(face, fromPixels(pixel))))})};
    }

    static QAccessibleInterface* innermostAt(QAccessibleInterface* face, QPoint scaled)
    {
        QAccessibleInterface* found = nullptr;
        for (QAccessibleInterface* child = face->childAt(scaled.x(), scaled.y()); child;
             child = child->childAt(scaled.x(), scaled.y()))
            found = child;
        return found;
    }

    static std::optional<QVariantList> textAnswer(QAccessibleInterface* face, const QDBusMessage& message)
    {
        QAccessibleTextInterface* text = face->textInterface();
        const QString& call = message.member();
        const QVariantList args = message.arguments();
        if (!text || args.size() != 3)
            return std::nullopt;
        if (call == QLatin1String("GetCharacterExtents") || call == QLatin1String("GetRangeExtents")) {
            const bool range = call == QLatin1String("GetRangeExtents");
            const std::optional<QPoint> origin = originFor(face, args[range ? 2 : 1].toUInt());
            if (!origin)
                return std::nullopt;
            QRect place = text->characterRect(args[0].toInt());
            for (int offset = args[0].toInt() + 1; range && offset < args[1].toInt(); ++offset)
                place |= text->characterRect(offset);
            return extentsList(toPixels(place).translated(-*origin));
        }
        if (call != QLatin1String("GetOffsetAtPoint"))
            return std::nullopt;
        const std::optional<QPoint> origin = originFor(face, args[2].toUInt());
        if (!origin)
            return std::nullopt;
        return QVariantList{text->offsetAtPoint(fromPixels(QPoint(args[0].toInt(), args[1].toInt()) + *origin))};
    }

    QPointer<QDBusVirtualObject> bridge_;
};

// Takes the bridge's place on the bus once it is there; it comes up when a
// screen reader is first heard of, after Qt tells its observers.
class BridgeWatch final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QTimer::singleShot(0, qApp, [] { standInForTheBridge(); });
    }

    static void standInForTheBridge()
    {
        QDBusConnection bus(kBusName);
        QObject* registered = bus.objectRegisteredAt(kObjectsPath);
        auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
        if (!bridge || dynamic_cast<ScreenPixelAnswers*>(bridge))
            return;
        auto* answers = new ScreenPixelAnswers(bridge, qApp);
        bus.unregisterObject(kObjectsPath, QDBusConnection::UnregisterTree);
        if (!bus.registerVirtualObject(kObjectsPath, answers, QDBusConnection::SubPath)) {
            bus.registerVirtualObject(kObjectsPath, bridge, QDBusConnection::SubPath);
            delete answers;
        }
    }
};

}  // namespace

void reportAccessibleExtentsInScreenPixels()
{
    qDBusRegisterMetaType<ObjectReference>();
    static BridgeWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive())
        watch.accessibilityActiveChanged(true);
}

}  // namespace orvanta
