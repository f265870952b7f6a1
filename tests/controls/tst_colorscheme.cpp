/*
 * Tests how the colour scheme is applied to windows, checked through each window's "tag" property,
 * palette roles, fonts, background filling and widget styles. Some tests open a real catalogue
 * window or report editor from a temporary demo program folder. Others build a QDialog by hand and
 * apply a scheme read from a path where no file exists. start() must run before any catalogue
 * window is made, because it writes NewLook.ini, reloads the scheme and only then opens the data.
 * cleanup() drops the data, then the folder, and reloads the scheme, so no test inherits another
 * test's settings.
 */
#include "catalogue/FSetupPorocil.h"
#include "catalogue/Porocila.h"
#include "controls/ColorScheme.h"
#include "controls/XPanel.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

// The scheme over a plain window and over the catalogue window and the
// report definition editor, as "NewLook.ini" of a temporary program folder
// switches it.
class TestColorScheme : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void initTestCase();
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    void cleanup();

    void catalogueWindow_data();
    void catalogueWindow();
    void tags_data();
    void tags();
    void windowTags_data();
    void windowTags();
    void entryFocus_data();
    void entryFocus();
    void editorsOwnExitStaysWithTheEditor();
    void framesAndPageControls();

private:
    // Gives each test a fresh demo folder, so one row's NewLook.ini never carries over into the
    // next row.
    void start(const QString &newLook);

    // Owned for one test function and reset in cleanup() after m_data, since the data is opened
    // from this folder.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

namespace {

// The window colour the checks expect from the scheme; with tag 2 it trades places with black and
// becomes the text colour instead.
const QColor grey(219, 219, 219);
// The Base colour the checks expect of an entry field while it has the focus.
const QColor yellow(255, 255, 193);

// Reads the widget's current palette, which is where the scheme's colour changes are expected to
// show up.
QColor colour(const QWidget *w, QPalette::ColorRole role)
{
    return w->palette().color(role);
}

} // namespace

void TestColorScheme::initTestCase()
{
    // Set once for the whole run, so message boxes raised while the windows open do not wait for a
    // user.
    DialogHook::setUnattended(true);
}

void TestColorScheme::cleanup()
{
    // The data goes before the folder it was opened from. The reload then runs with that folder
    // and its NewLook.ini gone, so the next test starts from the scheme's default.
    m_data.reset();
    m_folder.reset();
    ColorScheme::reload();
}

void TestColorScheme::start(const QString &newLook)
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    // An empty newLook leaves the folder without NewLook.ini, which the first catalogue row treats
    // as the scheme being on.
    if (!newLook.isEmpty())
        m_folder->writeFile(QStringLiteral("NewLook.ini"), newLook);
    // The reload must follow the write so the scheme reads this folder's file; the data is created
    // only after that.
    ColorScheme::reload();
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
}

void TestColorScheme::catalogueWindow_data()
{
    QTest::addColumn<QString>("newLook");
    QTest::addColumn<bool>("coloured");
    // tag is the value the walk leaves on the window: 1 wherever NEWLOOK is on, even when
    // USECOLORS=0 turns the colouring off, and 0 when NEWLOOK=0 stops the walk altogether.
    QTest::addColumn<int>("tag");

    QTest::newRow("no NewLook.ini: the scheme is on") << QString() << true << 1;
    QTest::newRow("both switches on") << "[OVO]\nNEWLOOK=1\nUSECOLORS=1\n" << true << 1;
    // The walk still runs and marks the window.
    QTest::newRow("USECOLORS=0 changes nothing") << "[OVO]\nNEWLOOK=1\nUSECOLORS=0\n" << false << 1;
    QTest::newRow("NEWLOOK=0 leaves the window alone") << "[OVO]\nNEWLOOK=0\n" << false << 0;
}

void TestColorScheme::catalogueWindow()
{
    QFETCH(QString, newLook);
    QFETCH(bool, coloured);
    QFETCH(int, tag);
    // The coloured rows compare families through QFontInfo, which reports the family actually
    // matched, so Tahoma must be available before the window is built.
    QVERIFY(ColorScheme::ensureTahoma());
    start(newLook);
    TFPorocila window;
    // A fresh, unschemed QDialog supplies the plain palette that the uncoloured rows compare
    // against.
    const QPalette plain = QDialog().palette();
    const auto *grid = window.findChild<QTableView *>(QStringLiteral("GridPor"));
    const auto *button = window.findChild<QPushButton *>(QStringLiteral("BKonec"));
    // Both children are looked up by object name, and a failed lookup stops the test here rather
    // than crashing below.
    QVERIFY(grid && button);

    QCOMPARE(window.property("tag").toInt(), tag);
    if (coloured) {
        QCOMPARE(colour(&window, QPalette::Window), grey);
        QCOMPARE(colour(&window, QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(colour(grid, QPalette::Base), QColor(Qt::white));
        QCOMPARE(QFontInfo(grid->font()).family(), QStringLiteral("Tahoma"));
        // Point sizes are read from the requested fonts: 9 for the grid and its header, 8 for the
        // button.
        QCOMPARE(grid->font().pointSize(), 9);
        QCOMPARE(grid->horizontalHeader()->font().pointSize(), 9);
        QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(button->font().pointSize(), 8);
    } else {
        QCOMPARE(colour(&window, QPalette::Window), plain.color(QPalette::Window));
        QVERIFY(grid->font().family() != QStringLiteral("Tahoma"));
        QVERIFY(button->font().family() != QStringLiteral("Tahoma"));
    }
}

void TestColorScheme::tags_data()
{
    // opaque is the expected autoFillBackground, ownColour means the stored green stays in Window,
    // and ownFont means the stored DejaVu Serif 14 survives; otherwise Tahoma 8 is expected.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<bool>("ownColour");
    QTest::addColumn<bool>("ownFont");

    QTest::newRow("label: takes the window's grey and the caption font")
        << "label" << 0 << false << false << false;
    QTest::newRow("label tag -1: keeps colour, transparency and font")
        << "label" << -1 << false << true << true;
    // Tag -3 keeps the label's colour and makes it opaque, but the font is still replaced.
    QTest::newRow("label tag -3: opaque with its own colour") << "label" << -3 << true << true << false;
    QTest::newRow("label tag 100: left alone") << "label" << 100 << false << true << true;
    QTest::newRow("panel: takes the window's grey") << "panel" << 0 << false << false << false;
    // Both negative panel tags, -2 and -20, give the same result: own colour, own font, opaque.
    QTest::newRow("panel tag -2: keeps its own colour") << "panel" << -2 << true << true << true;
    QTest::newRow("panel tag -20: keeps its own colour") << "panel" << -20 << true << true << true;
}

void TestColorScheme::tags()
{
    QFETCH(QString, kind);
    QFETCH(int, tag);
    QFETCH(bool, opaque);
    QFETCH(bool, ownColour);
    QFETCH(bool, ownFont);
    QVERIFY(ColorScheme::ensureTahoma());

    // A colour and a font unlike anything the scheme sets, so keeping or replacing them shows in
    // the checks.
    const QColor stored(10, 120, 30);
    const QFont storedFont(QStringLiteral("DejaVu Serif"), 14);
    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    // A plain QFrame stands for the panel rows.
    QWidget *control = kind == QLatin1String("label")
                           ? static_cast<QWidget *>(new QLabel(QStringLiteral("Naziv")))
                           : new QFrame;
    layout->addWidget(control);
    control->setProperty("tag", tag);
    control->setFont(storedFont);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, stored);
    control->setPalette(palette);

    // No file exists at this path; the checks expect the same colouring as when NewLook.ini is
    // absent.
    ColorScheme::fromFile(QStringLiteral("/nonexistent/NewLook.ini")).apply(&window);

    // The walk marks the window itself with tag 1, whatever tags its children carry.
    QCOMPARE(window.property("tag").toInt(), 1);
    QCOMPARE(colour(&window, QPalette::Window), grey);
    QCOMPARE(control->autoFillBackground(), opaque);
    QCOMPARE(colour(control, QPalette::Window), ownColour ? stored : grey);
    if (ownFont) {
        QCOMPARE(control->font(), storedFont);
    } else {
        QCOMPARE(control->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(control->font().pointSize(), 8);
    }
}

void TestColorScheme::windowTags_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("coloured");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");

    // Tags 0 and 2 are coloured, with 2 swapping grey and black. Tag 100 keeps the window's own
    // palette, yet the window still ends with tag 1 and its controls are still schemed.
    QTest::newRow("tag 0: grey with black text") << 0 << true << grey << QColor(Qt::black);
    QTest::newRow("tag 2: inverted") << 2 << true << QColor(Qt::black) << grey;
    QTest::newRow("tag 100: left uncoloured") << 100 << false << QColor() << QColor();
}

void TestColorScheme::windowTags()
{
    QFETCH(int, tag);
    QFETCH(bool, coloured);
    QFETCH(QColor, background);
    QFETCH(QColor, text);

    QDialog window;
    auto *edit = new QLineEdit(&window);
    window.setProperty("tag", tag);
    // Taken before apply, so the row for tag 100 can compare against the palette as it was.
    const QPalette plain = window.palette();
    ColorScheme::fromFile(QStringLiteral("/nonexistent/NewLook.ini")).apply(&window);

    QCOMPARE(window.property("tag").toInt(), 1);
    QCOMPARE(colour(&window, QPalette::Window), coloured ? background : plain.color(QPalette::Window));
    QCOMPARE(colour(&window, QPalette::WindowText), coloured ? text : plain.color(QPalette::WindowText));
    // The window's controls take the scheme all the same.
    QCOMPARE(edit->font().family(), QStringLiteral("Tahoma"));
}

void TestColorScheme::entryFocus_data()
{
    // ownHandler names a property set to true on the edit. With onEnter the edit never turns
    // yellow; with onExit it turns yellow and stays yellow after losing the focus.
    QTest::addColumn<QString>("ownHandler");
    QTest::addColumn<QColor>("whileFocused");
    QTest::addColumn<QColor>("afterwards");

    QTest::newRow("no handler of its own: yellow, then white") << QString() << yellow << QColor(Qt::white);
    QTest::newRow("own enter handler: stays white") << "onEnter" << QColor(Qt::white) << QColor(Qt::white);
    // Only the enter half is the scheme's; its exit is the window's.
    QTest::newRow("own exit handler: stays yellow") << "onExit" << yellow << yellow;
}

void TestColorScheme::entryFocus()
{
    QFETCH(QString, ownHandler);
    QFETCH(QColor, whileFocused);
    QFETCH(QColor, afterwards);

    QDialog window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *other = new QLineEdit;
    // The other field comes first and takes the focus when the window shows.
    layout->addWidget(other);
    layout->addWidget(edit);
    // Set before apply, which is when the scheme goes through the window's controls.
    if (!ownHandler.isEmpty())
        edit->setProperty(ownHandler.toLatin1(), true);
    ColorScheme::fromFile(QStringLiteral("/nonexistent/NewLook.ini")).apply(&window);
    window.show();
    // The window must be exposed and active before setFocus can deliver the focus events that
    // change the colours.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();

    // Before the edit has ever had the focus, it is white in every row.
    QCOMPARE(colour(edit, QPalette::Base), QColor(Qt::white));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(colour(edit, QPalette::Base), whileFocused);
    QCOMPARE(colour(edit, QPalette::Text), QColor(Qt::black));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(colour(edit, QPalette::Base), afterwards);
    // The other field has no handler property, so it turns yellow as it takes the focus.
    QCOMPARE(colour(other, QPalette::Base), yellow);
}

void TestColorScheme::editorsOwnExitStaysWithTheEditor()
{
    // An empty string leaves the demo folder without NewLook.ini, so the scheme is on for the
    // editor.
    start({});
    TFSetupPorocil editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.activateWindow();
    auto *number = editor.findChild<QLineEdit *>(QStringLiteral("EStevilka"));
    QVERIFY(number);
    QCOMPARE(colour(&editor, QPalette::Window), grey);
    number->setFocus();
    QTRY_VERIFY(number->hasFocus());
    // Typed while the field has the focus, so the editor's own exit sees "7" when Tab moves the
    // focus away.
    number->setText(QStringLiteral("7"));
    QCOMPARE(colour(number, QPalette::Base), yellow);
    // A real key event, so the field's exit handling runs as it would for a user.
    QTest::keyClick(number, Qt::Key_Tab);
    QTRY_VERIFY(!number->hasFocus());
    // The editor's own exit still pads the number.
    QCOMPARE(number->text(), QStringLiteral("007"));
}

// A shared window part, known to the scheme by its class name.
class TFrame : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

void TestColorScheme::framesAndPageControls()
{
    QVERIFY(ColorScheme::ensureTahoma());
    QDialog window;
    const QFont storedFont(QStringLiteral("DejaVu Serif"), 14);
    // A non-Tahoma window font, so the page control keeping it can be told apart from one that
    // took the scheme's font.
    window.setFont(storedFont);
    auto *layout = new QVBoxLayout(&window);
    auto *frame = new TFrame;
    auto *inFrame = new QLabel(QStringLiteral("Naslov"), frame);
    auto *panel = new QWidget;
    auto *pages = new QTabWidget;
    pages->addTab(new QWidget, QStringLiteral("Poročilo"));
    layout->addWidget(frame);
    layout->addWidget(panel);
    layout->addWidget(pages);
    // Only the frame is tagged; the untagged panel beside it is expected to take the plain grey.
    frame->setProperty("tag", 2);

    ColorScheme::fromFile(QStringLiteral("/nonexistent/NewLook.ini")).apply(&window);

    // The frame is coloured as a window (tag 2 inverts it) and its controls take its colours.
    QCOMPARE(colour(frame, QPalette::Window), QColor(Qt::black));
    QCOMPARE(colour(frame, QPalette::WindowText), grey);
    QCOMPARE(frame->font().family(), QStringLiteral("Tahoma"));
    // The label inside the frame gets the frame's black, not the window's grey.
    QCOMPARE(colour(inFrame, QPalette::Window), QColor(Qt::black));
    QCOMPARE(colour(panel, QPalette::Window), grey);
    // The page control is drawn without the platform theme and keeps its window's font.
    QCOMPARE(pages->style()->name(), QStringLiteral("windows"));
    // The tab bar is checked separately because it is its own widget with its own style.
    QCOMPARE(pages->tabBar()->style()->name(), QStringLiteral("windows"));
    // The page control's font is compared to the window's whole font, so any change of family or
    // size fails.
    QCOMPARE(pages->font(), window.font());
}

QTEST_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"
