/*
 * Turns symbol names into icons and pixmaps. A fixed table maps each name to an Adwaita symbolic
 * icon name, whose PNG is looked for under the standard data directories and tinted to the
 * requested colour; when no file is found, IconPainter draws the icon instead. A slashed name with
 * no theme name of its own becomes its base's theme icon with the painted slash on top.
 * SymbolIconEngine wraps a name and colour in a QIcon and calls Icons::pixmap each time it is
 * painted, so every rendering matches the actual size and pixel ratio.
 */
#include "Icons.h"

#include "IconPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QStandardPaths>

#include <array>
#include <utility>

namespace {
// Each symbol name of the screens and the Adwaita symbolic icon that shows it. An empty name: Adwaita has
// no icon of that meaning and shape (bar and pie charts, an outline cloud, buildings, an empty tray, a
// plain square, a minus in a circle), so our painted icon shows it everywhere; a ".slash" name without
// an entry of its own is the plain icon crossed out.
const QHash<QString, QString>& themeTable()
{
    // The keys are exactly the names symbolNames lists. An empty value means no theme file is ever
    // looked for, and themeName returns the same empty text for a name missing from the table.
    static const QHash<QString, QString> table = {
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh")},
        {QStringLiteral("bell"), QStringLiteral("preferences-system-notifications")},
        {QStringLiteral("bell.slash"), QStringLiteral("notifications-disabled")},
        {QStringLiteral("building.2"), QString()},
        {QStringLiteral("building.2.slash"), QString()},
        {QStringLiteral("chart.bar"), QString()},
        {QStringLiteral("chart.bar.doc.horizontal"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("chart.pie"), QString()},
        {QStringLiteral("checkmark.circle"), QStringLiteral("selection-mode")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-default")},
        {QStringLiteral("checkmark.square.fill"), QStringLiteral("checkbox-checked")},
        {QStringLiteral("doc.text"), QStringLiteral("x-office-document")},
        {QStringLiteral("doc.text.slash"), QString()},
        {QStringLiteral("envelope"), QStringLiteral("mail-unread")},
        {QStringLiteral("gearshape"), QStringLiteral("emblem-system")},
        {QStringLiteral("icloud"), QString()},
        {QStringLiteral("info.circle.fill"), QStringLiteral("help-about")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find")},
        {QStringLiteral("minus.circle"), QString()},
        {QStringLiteral("pencil"), QStringLiteral("document-edit")},
        {QStringLiteral("person.2"), QStringLiteral("system-users")},
        {QStringLiteral("person.2.slash"), QString()},
        {QStringLiteral("plus"), QStringLiteral("list-add")},
        {QStringLiteral("square"), QString()},
        {QStringLiteral("square.and.arrow.down"), QStringLiteral("folder-download")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("send-to")},
        {QStringLiteral("trash"), QStringLiteral("user-trash")},
        {QStringLiteral("tray"), QString()},
        {QStringLiteral("tray.and.arrow.down"), QStringLiteral("document-save")},
    };
    return table;
}

// Icon sizes to search, in ascending order; each size is tried under every context folder.
constexpr std::array kThemeSizes{16, 24, 32, 48, 64, 96};
constexpr std::array kThemeContexts{"actions", "status",  "places",     "mimetypes", "legacy",
                                    "devices", "emblems", "categories", "ui",        "apps"};

QStringList adwaitaRoots()
{
    // Scanned once per process, so an Adwaita folder installed later is not seen.
    static const QStringList roots = [] {
        QStringList found;
        for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            const QString root = dir + QStringLiteral("/icons/Adwaita");
            if (QFileInfo(root).isDir())
                found.append(root);
        }
        return found;
    }();
    return roots;
}

// The theme's PNG of the symbolic icon, at the smallest size not below pixels (else the largest).
QString themeFile(const QString& themeName, int pixels)
{
    // Names with no theme counterpart return at once, before the lock and the cache.
    if (themeName.isEmpty())
        return {};
    static QMutex mutex;
    static QHash<QString, QString> cache;
    // One cache entry per name and pixel size, such as "edit-find@32". A failed search is cached
    // as an empty path too, so each key searches the disk only once.
    const QString key = themeName + QLatin1Char('@') + QString::number(pixels);
    // The lock covers both the lookup and the search, so the shared cache is never read while
    // another caller inserts into it.
    QMutexLocker lock(&mutex);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QString best;
    int bestSize = 0;
    const QString fileName = themeName + QStringLiteral("-symbolic.symbolic.png");
    for (const QString& root : adwaitaRoots()) {
        for (int size : kThemeSizes) {
            for (const char* context : kThemeContexts) {
                const QString path = QStringLiteral("%1/%2x%2/%3/%4")
                                         .arg(root)
                                         .arg(size)
                                         .arg(QLatin1String(context), fileName);
                if (!QFileInfo::exists(path))
                    continue;
                // Takes the first file found, grows while still below pixels, and shrinks while
                // above. For pixels 20 with files at 16, 24 and 32: 16 is taken, then 24, and 32
                // is refused. A second file of the same size, in a later context or root, never
                // replaces the first.
                const bool better = best.isEmpty() || (bestSize < pixels && size > bestSize) ||
                                    (size >= pixels && size < bestSize);
                if (better) {
                    best = path;
                    bestSize = size;
                }
            }
        }
    }
    cache.insert(key, best);
    return best;
}

// Symbolic icons are drawn in one dark grey; the screens want them in their text colour.
QImage tinted(const QImage& source, const QColor& color)
{
    // Premultiplied ARGB gives the image an alpha channel to paint into.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn keeps each pixel's alpha from the icon but takes its colour from the fill, so the
    // grey shape comes out in color with its antialiased edges kept.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

// Renders on demand from only a name and a colour, which clone copies into the new engine.
class SymbolIconEngine : public QIconEngine
{
public:
    SymbolIconEngine(QString symbolName, QColor color)
        : m_symbolName(std::move(symbolName)), m_color(std::move(color))
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Uses the paint device's pixel ratio so a high-density screen gets a pixmap at its full
        // resolution; without a device it renders at ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = qMin(rect.width(), rect.height());
        const QPixmap image = platform::Icons::pixmap(m_symbolName, side, colorFor(mode), ratio);
        // Centres the square in a non-square rect: a 40×24 rect gives side 24 and a target shifted
        // 8 to the right.
        const QRect target(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side,
                           side);
        painter->drawPixmap(target, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // Always ratio 1, square at the smaller side of the requested size.
        return platform::Icons::pixmap(m_symbolName, qMin(size.width(), size.height()), colorFor(mode));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(m_symbolName, m_color); }
    QString iconName() override { return m_symbolName; }

private:
    QColor colorFor(QIcon::Mode mode) const
    {
        // Every mode except Disabled uses the colour as given. Disabled keeps 40 % of its alpha,
        // so an opaque colour becomes alpha 0.4.
        if (mode != QIcon::Disabled)
            return m_color;
        QColor faded = m_color;
        faded.setAlphaF(m_color.alphaF() * 0.4);
        return faded;
    }

    QString m_symbolName;
    QColor m_color;
};
} // namespace

namespace platform {
QIcon Icons::icon(const QString& symbolName, const QColor& color)
{
    return QIcon(new SymbolIconEngine(symbolName, color));
}

QPixmap Icons::pixmap(const QString& symbolName, int size, const QColor& color, qreal devicePixelRatio)
{
    // Device pixels, never below 1: size 24 at ratio 1.5 gives 36.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    const QString slashSuffix = QStringLiteral(".slash");
    // Only slashed names without a theme name of their own enter here; "bell.slash" has one and
    // takes the ordinary path below.
    if (themeName(symbolName).isEmpty() && symbolName.endsWith(slashSuffix)) {
        // The theme has no crossed-out variant: the plain icon with our stroke across it.
        const QString base = symbolName.left(symbolName.size() - slashSuffix.size());
        // Without a theme file for the base, the code below reaches paintedPixmap, which draws
        // both the base and the slash. "building.2.slash" always goes that way, because its base
        // has no theme name.
        if (hasThemeIcon(base)) {
            // The base has a theme icon, so its themeName is not empty and this call goes straight
            // to the file path below, one level deep.
            QImage image = pixmap(base, size, color, devicePixelRatio).toImage();
            {
                QPainter painter(&image);
                // The rect is in device pixels, the unit of the image being painted on.
                IconPainter::paintSlash(painter, QRectF(0, 0, pixels, pixels), color);
            }
            QPixmap result = QPixmap::fromImage(image);
            result.setDevicePixelRatio(devicePixelRatio);
            return result;
        }
    }
    const QString file = themeFile(themeName(symbolName), pixels);
    QImage source;
    if (!file.isEmpty())
        source.load(file);
    // A name without a theme counterpart, a file that is not found and a file that fails to load
    // all end in the painted icon.
    if (source.isNull())
        return paintedPixmap(symbolName, size, color, devicePixelRatio);
    // Theme files come only in fixed sizes: a 20-pixel request may get the 24-pixel file, scaled
    // down here.
    if (source.width() != pixels)
        source = source.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap result = QPixmap::fromImage(tinted(source, color));
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QString Icons::themeName(const QString& symbolName)
{
    return themeTable().value(symbolName);
}

QStringList Icons::symbolNames()
{
    // Sorted, so the list does not depend on hash order.
    QStringList names = themeTable().keys();
    names.sort();
    return names;
}

QPixmap Icons::paintedPixmap(const QString& symbolName, int size, const QColor& color, qreal devicePixelRatio)
{
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, which the clearing strokes need in order to cut holes.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        IconPainter::paint(painter, symbolName, QRectF(0, 0, pixels, pixels), color);
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

bool Icons::hasThemeIcon(const QString& symbolName)
{
    // Any file found makes the result non-empty whatever the size, so 16 only decides which cache
    // key the search is stored under.
    return !themeFile(themeName(symbolName), 16).isEmpty();
}
} // namespace platform
