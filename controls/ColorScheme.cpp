/*
 * Loads the look once from NewLook.ini, caches it, and applies it by class and by the integer
 * "tag" property. apply colours the top window, then walk goes down the widget tree and sets the
 * colours and font of each child. A parent is always handled before its children, which matters
 * for the controls that copy their parent's colour or font. Frames are coloured like windows, and
 * entry fields get an event filter that swaps their background on focus. The window translator is
 * kept in a separate static slot that is independent of the scheme.
 */
#include "controls/ColorScheme.h"

#include "base/ProgramFolder.h"
#include "controls/OvoColorForm.h"
#include "controls/XPanel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <optional>

const QColor ColorScheme::WindowColor(219, 219, 219);
const QColor ColorScheme::EntryColor(255, 255, 255);
const QColor ColorScheme::FocusedEntryColor(255, 255, 193);
const QColor ColorScheme::GridColor(255, 255, 255);

namespace {

// Created empty on the first call; reload() empties it, so the next instance() reads the file
// again.
std::optional<ColorScheme> &loaded()
{
    static std::optional<ColorScheme> scheme;
    return scheme;
}

WindowTranslator &translatorSlot()
{
    static WindowTranslator translator;
    return translator;
}

int tagOf(const QWidget *widget)
{
    // A widget without the property reads as 0, so untagged widgets count as tag 0.
    return widget->property("tag").toInt();
}

bool isFrame(const QObject *object)
{
    // Walks up the whole class chain, so any subclass of a class named TFrame (in any letter case)
    // counts as a frame.
    for (const QMetaObject *m = object->metaObject(); m; m = m->superClass())
        if (QString::fromLatin1(m->className()).toUpper() == QLatin1String("TFRAME"))
            return true;
    return false;
}

// A panel is a bare container: a plain widget or frame, or the key bar; not
// one of Qt's framed controls.
bool isPanel(const QWidget *widget)
{
    // This is an exact class comparison, so subclasses of QWidget or QFrame, such as QLabel, are
    // not panels; only TXPanel matches through inheritance.
    const QMetaObject *m = widget->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           qobject_cast<const TXPanel *>(widget);
}

// The viewport, headers and scroll bars of a control are its own parts, not
// controls of the window.
bool isComposite(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w);
}

bool isEntry(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QListView *>(w);
}

void setColours(QWidget *w, QPalette::ColorRole background, const QColor &back, QPalette::ColorRole text,
                const QColor &fore)
{
    QPalette palette = w->palette();
    palette.setColor(background, back);
    palette.setColor(text, fore);
    w->setPalette(palette);
}

void takeParentColour(QWidget *w)
{
    // A widget without a parent keeps its colours. Only the window and window-text roles are
    // copied.
    if (!w->parentWidget())
        return;
    const QPalette &parent = w->parentWidget()->palette();
    setColours(w, QPalette::Window, parent.color(QPalette::Window), QPalette::WindowText,
               parent.color(QPalette::WindowText));
}

class FocusColours : public QObject
{
public:
    // The filter is parented to the entry, so it is destroyed with it.
    FocusColours(QWidget *entry, bool enter, bool exit) : QObject(entry), m_enter(enter), m_exit(exit) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::FocusIn && m_enter)
            setColours(w, QPalette::Base, ColorScheme::FocusedEntryColor, QPalette::Text, Qt::black);
        else if (event->type() == QEvent::FocusOut && m_exit)
            setColours(w, QPalette::Base, ColorScheme::EntryColor, QPalette::Text, Qt::black);
        // Returning false lets the entry still handle its own focus event after the colour change.
        return false;
    }

private:
    bool m_enter, m_exit;
};

} // namespace

void SetWindowTranslator(WindowTranslator translator)
{
    translatorSlot() = std::move(translator);
}

const WindowTranslator &CurrentWindowTranslator()
{
    return translatorSlot();
}

const ColorScheme &ColorScheme::instance()
{
    if (!loaded())
        loaded() = fromFile(ProgramFolder::file(QStringLiteral("NewLook.ini")));
    return *loaded();
}

void ColorScheme::reload()
{
    loaded().reset();
}

ColorScheme ColorScheme::fromFile(const QString &iniFile)
{
    ColorScheme scheme;
    // A missing file or key gives true for both switches, so an installation without NewLook.ini
    // gets the full look.
    const QSettings ini(iniFile, QSettings::IniFormat);
    scheme.NewLook = ini.value(QStringLiteral("OVO/NEWLOOK"), true).toBool();
    scheme.UseColors = ini.value(QStringLiteral("OVO/USECOLORS"), true).toBool();
    ensureTahoma();
    const QString tahoma = QStringLiteral("Tahoma");
    scheme.EntryFont = QFont(tahoma, 8);
    scheme.CaptionFont = QFont(tahoma, 8);
    scheme.GridFont = QFont(tahoma, 9);
    return scheme;
}

bool ColorScheme::ensureTahoma()
{
    // The lambda runs once per process; later calls answer the cached result, and reload() does
    // not repeat the search.
    static const bool available = [] {
        if (QFontDatabase::families().contains(QStringLiteral("Tahoma")))
            return true;
        // Debian's fonts-wine carries a free Tahoma outside fontconfig's folders.
        for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            if (QFile::exists(QLatin1String(file)))
                QFontDatabase::addApplicationFont(QLatin1String(file));
        return QFontDatabase::families().contains(QStringLiteral("Tahoma"));
    }();
    return available;
}

void ColorScheme::applyOnCreate(QWidget *window) const
{
    if (NewLook)
        apply(window);
}

void ColorScheme::apply(QWidget *window) const
{
    if (window->isWindow())
        colourWindow(window);
    walk(window);
    // The window's earlier tag is overwritten after the pass.
    window->setProperty("tag", 1);
}

void ColorScheme::applyToPart(QWidget *part) const
{
    if (NewLook)
        walk(part);
}

void ColorScheme::colourWindow(QWidget *window) const
{
    // A window tagged 100 or more keeps its own colours. Tag 2 swaps the roles: a black background
    // with grey text.
    if (!UseColors || tagOf(window) >= 100)
        return;
    if (tagOf(window) == 2)
        setColours(window, QPalette::Window, Qt::black, QPalette::WindowText, WindowColor);
    else
        setColours(window, QPalette::Window, WindowColor, QPalette::WindowText, Qt::black);
    window->setAutoFillBackground(true);
    window->setFont(CaptionFont);
}

void ColorScheme::walk(QWidget *owner) const
{
    for (QObject *child : owner->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Child windows such as dialogs parented to this one are skipped; each gets the scheme
        // through its own apply.
        if (!w || w->isWindow())
            continue;
        // A frame itself gets window colours and no control colours, fonts or focus handlers; only
        // its contents are walked.
        if (isFrame(w)) {
            colourWindow(w);
            walk(w);
            continue;
        }
        if (UseColors) {
            // Tags -1 and 100 keep their own colours and font, but their entries still get focus
            // colouring.
            if (tagOf(w) != -1 && tagOf(w) != 100) {
                colourControl(w);
                setFont(w);
            }
            giveFocusHandlers(w);
        }
        // Qt nests controls in their containers; they all belong to the window.
        if (!isComposite(w))
            walk(w);
    }
}

void ColorScheme::colourControl(QWidget *w) const
{
    const int tag = tagOf(w);
    if (isPanel(w)) {
        // Panels tagged -2 or -20 paint their own palette; all other panels stay transparent and
        // take the parent's colours.
        if (tag == -2 || tag == -20) {
            w->setAutoFillBackground(true);
        } else {
            w->setAutoFillBackground(false);
            takeParentColour(w);
        }
    } else if (qobject_cast<QTabWidget *>(w)) {
        // A themed style paints its own page background over the window's grey;
        // the classic style leaves the pages to the window's colours.
        if (QStyle *plain = QStyleFactory::create(QStringLiteral("Windows"))) {
            // Each tab widget gets its own style object, which is parented to it so it is deleted
            // with the widget.
            plain->setParent(w);
            w->setStyle(plain);
            static_cast<QTabWidget *>(w)->tabBar()->setStyle(plain);
        }
    } else if (qobject_cast<QTableView *>(w)) {
        setColours(w, QPalette::Base, GridColor, QPalette::Text, Qt::black);
    } else if (isEntry(w)) {
        setColours(w, QPalette::Base, EntryColor, QPalette::Text, Qt::black);
    } else if (qobject_cast<QLabel *>(w)) {
        // A label with a non-negative tag looks like part of its parent; a negative tag lets it
        // fill its own background.
        if (tag >= 0) {
            w->setAutoFillBackground(false);
            takeParentColour(w);
        } else {
            w->setAutoFillBackground(true);
        }
    } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
               qobject_cast<QGroupBox *>(w)) {
        takeParentColour(w);
    }
}

void ColorScheme::setFont(QWidget *w) const
{
    // Because walk has already set the parent's font, copying it here passes the scheme's font
    // down the tree.
    const auto parentFont = [w] {
        if (w->parentWidget())
            w->setFont(w->parentWidget()->font());
    };
    if (isPanel(w)) {
        if (tagOf(w) == 0)
            parentFont();
    } else if (auto *grid = qobject_cast<QTableView *>(w)) {
        grid->setFont(GridFont);
        grid->horizontalHeader()->setFont(GridFont);
    } else if (qobject_cast<QLabel *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
               qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) {
        w->setFont(CaptionFont);
    } else if (qobject_cast<QGroupBox *>(w) || qobject_cast<QTabWidget *>(w)) {
        parentFont();
    } else if (qobject_cast<QListView *>(w)) {
        // A list view takes the entry font only when untagged, but always takes the entry colours.
        if (tagOf(w) == 0)
            w->setFont(EntryFont);
        setColours(w, QPalette::Base, EntryColor, QPalette::Text, Qt::black);
    } else if (isEntry(w)) {
        w->setFont(EntryFont);
        QPalette palette = w->palette();
        palette.setColor(QPalette::Text, Qt::black);
        w->setPalette(palette);
    }
}

void ColorScheme::giveFocusHandlers(QWidget *w) const
{
    if (!isEntry(w))
        return;
    // A true "onEnter" drops the yellow on focus-in and a true "onExit" drops the reset on
    // focus-out; with both set, no filter is installed.
    const bool enter = !w->property("onEnter").toBool();
    const bool exit = !w->property("onExit").toBool();
    if (enter || exit)
        w->installEventFilter(new FocusColours(w, enter, exit));
}
