/*
 * A modal dialog that builds one input row per visible parameter of a loaded report, reads those
 * inputs back into the report run and starts a preview, print, SQL, script or mail run. Open loads
 * the report and calls CreateFields, which places date edits, number or text line edits, or
 * editable key lists in PFields, named after each parameter's first and second names; m_controls
 * holds all of them. Each run first lets CheckInputs refuse a bad value and focus its control,
 * then ReadInputs hands FindData's results and the organisation to m_run, and m_job's output
 * decides where the report goes. Table-backed key lists show search and delete buttons while
 * focused, with m_currentList naming that list.
 */
#include "run/FPrintReport.h"

#include "base/Abort.h"
#include "base/Errors.h"
#include "base/Formats.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "base/SqlLiterals.h"
#include "catalogue/FIskanje.h"
#include "controls/ColorScheme.h"
#include "controls/DateEdit.h"
#include "controls/FloatEdit.h"
#include "dialogs/MessageDialog.h"
#include "engine/Rpe.h"
#include "mail/MapiMail.h"
#include "run/FPrintSql.h"
#include "run/StatusBarProgress.h"
#include "shell/Data.h"
#include "shell/DbShortcuts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>

namespace {

// Captions are squeezed into this width; a row's edit starts at FirstLeft, and the second control
// of a range row starts at SecondLeft.
const int LabelWidth = 111;
const int FirstLeft = 120;
const int SecondLeft = 250;
// Used as the maximum and, negated, as the minimum of every number edit.
const long double NumberBound = 999999999999999.0L;
// Vertical step between rows; CreateFields grows the window to keep 70 pixels below the last row.
const int RowHeight = 27;

} // namespace

TFPrintReport::TFPrintReport(QWidget *parent) : TOvoColorForm(parent)
{
    // OpenReport keeps the window on the stack, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ui.setupUi(this);
    ui.lVersion->setText(D->FileVersion);

    // The preview window gets cancel, close, print setup and refresh buttons and, below, no
    // maximise or minimise buttons and a single border.
    m_job = ReportRun::NewJob({TRpeWindowButtonBar::CancelBtn, TRpeWindowButtonBar::CloseBtn,
                               TRpeWindowButtonBar::PrintSetupBtn, TRpeWindowButtonBar::RefreshBtn},
                              false);
    m_job->WindowStyle()->MaxButton = false;
    m_job->WindowStyle()->MinButton = false;
    m_job->WindowStyle()->BorderStyle = bsSingle;
    // The run is built on the job and reports progress through the status bar panels.
    m_run = std::make_unique<ReportRun>(*m_job);
    m_progress = std::make_unique<StatusBarProgress>(ui.SB, ui.SBPanels);
    m_run->setProgress(m_progress.get());

    FillComboFromTable(ui.SfOrg, QStringLiteral("ORG"), QStringLiteral("SFORG"), QStringLiteral("KRT"),
                       QStringLiteral("KRT"), QString());
    const QString userOrg = LookupString(QStringLiteral("LB"), QStringLiteral("USR"), QStringLiteral("SFORG"),
                                         QStringLiteral("USR='%1'").arg(SqlEscape(D->User)));
    const int index = ui.SfOrg->findData(userOrg.trimmed());
    // Selects the user's organisation; when it is not listed, the first entry, or nothing when the
    // list is empty.
    ui.SfOrg->setCurrentIndex(index >= 0 ? index : (ui.SfOrg->count() > 0 ? 0 : -1));

    // A failed run ends with the error shown; the silent abort shows nothing.
    const auto guarded = [this](void (TFPrintReport::*slot)()) {
        // The returned slot holds this and the member pointer by value, so it stays callable after
        // the constructor returns; an exception ends in a message instead of escaping the event
        // loop.
        return [this, slot] {
            try {
                (this->*slot)();
            } catch (const EAbort &) {
            } catch (const std::exception &error) {
                ShowError(ErrorMessage(error));
            }
        };
    };
    connect(ui.BPregled, &QPushButton::clicked, this, guarded(&TFPrintReport::BPregledClick));
    connect(ui.BTiskaj, &QPushButton::clicked, this, guarded(&TFPrintReport::BTiskajClick));
    connect(ui.bEmail, &QPushButton::clicked, this, guarded(&TFPrintReport::bEmailClick));
    connect(ui.BZapri, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.sbSearch, &QToolButton::clicked, this, guarded(&TFPrintReport::sbSearchClick));
    connect(ui.sbDelete, &QToolButton::clicked, this, guarded(&TFPrintReport::sbDeleteClick));
    // Each shortcut has the window as parent, so it is deleted with the window, and it runs the
    // same wrapped slot as the matching button.
    auto key = [this, guarded](const QKeySequence &sequence, void (TFPrintReport::*slot)()) {
        auto *shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, guarded(slot));
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_F9), &TFPrintReport::BPregledClick);
    key(QKeySequence(Qt::Key_F9), &TFPrintReport::BTiskajClick);
    // Ctrl+Shift+S shows or hides the status bar.
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFPrintReport::VKlopStatus);
    FinishCreate();
}

TFPrintReport::~TFPrintReport()
{
    // The engine is unloaded only when a job was created.
    if (m_job)
        m_job->UnloadEngine();
}

// Runs the window modally for one report; when the report cannot be loaded, Open has already shown
// the error and no window appears.
void TFPrintReport::OpenReport(qint64 reportId, QWidget *parent)
{
    TFPrintReport window(parent);
    if (!window.Open(reportId))
        return;
    window.exec();
}

bool TFPrintReport::Open(qint64 reportId)
{
    if (!m_run->Load(reportId)) {
        ShowError(QStringLiteral("Ne najdem željenega poročila (%1).").arg(reportId));
        return false;
    }
    // Rows start 15 pixels down in PFields; CreateFields advances m_position by RowHeight for each
    // visible row.
    m_position = 15;
    CreateFields();
    ColorScheme::instance().applyToPart(ui.PFields);
    // The title is the id and the report title, so id 42 with title "Sales" gives "42 Sales".
    setWindowTitle(QStringLiteral("%1 %2").arg(reportId).arg(m_run->title()));
    return true;
}

// ---- Building the rows ----

void TFPrintReport::CreateFields()
{
    // These maps are keyed by control name and filled by createKeyList for table-backed lists
    // only.
    m_lookupTables.clear();
    m_keyColumns.clear();
    m_descriptionColumns.clear();
    const QList<ReportParameter> &rows = m_run->parameters();

    // The report date of the defaults is the first date default: the date
    // FindIzpisDate finds once the edits are filled.
    m_defaultsDate.clear();
    // Only a visible, non-key date row whose filled default parses counts; rows with an empty or
    // unreadable default are passed over.
    for (const ReportParameter &row : rows) {
        if (row.visible && !row.key && row.isDate()) {
            const QDate date = Formats::readShortDate(ReportParameters::FillDefault(row.defaultValue));
            if (date.isValid()) {
                m_defaultsDate = date.toString(QStringLiteral("dd.MM.yyyy"));
                break;
            }
        }
    }
    for (const ReportParameter &row : rows) {
        if (!row.visible)
            continue;
        auto *label = new QLabel(ui.PFields);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        // The narrow font is preferred; where it does not match exactly, plain Arial is used.
        QFont font(QStringLiteral("Arial Narrow"));
        if (!font.exactMatch())
            font = QFont(QStringLiteral("Arial"));
        label->setFont(font);
        label->setText(row.caption);
        label->setToolTip(row.caption);
        label->adjustSize();
        label->move(5, m_position + 5);
        // The font shrinks one point at a time until the caption fits LabelWidth; the loop ends
        // after a step from 8 to 7 points, so a very long caption can still be cut by the fixed
        // width set next.
        while (label->width() > LabelWidth && font.pointSize() >= 8) {
            font.setPointSize(font.pointSize() - 1);
            label->setFont(font);
            label->setText(row.caption);
            label->adjustSize();
        }
        label->setFixedWidth(LabelWidth);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Captions come from the catalogue; translation leaves them alone.
        label->setProperty("tag", 1);
        label->show();

        // A row with op 5 is a range: two controls, the second at SecondLeft and named by
        // secondName().
        const bool range = row.op == 5;
        if (!row.key && row.isDate()) {
            const QDate date = Formats::readShortDate(ReportParameters::FillDefault(row.defaultValue));
            // Both edits of a date range start with the same default date.
            for (int part = 0; part < (range ? 2 : 1); ++part) {
                auto *edit = new TDateEdit(ui.PFields);
                edit->setObjectName(part == 0 ? row.firstName() : row.secondName());
                edit->setCaption(row.caption);
                edit->setGeometry(part == 0 ? FirstLeft : SecondLeft, m_position, 120, 21);
                edit->setDate(date);
                edit->installEventFilter(this);
                edit->show();
                m_controls << edit;
            }
        } else if (!row.key) {
            // Unlike date rows, other defaults are filled with m_defaultsDate passed to
            // FillDefault as well.
            const QString text = ReportParameters::FillDefault(row.defaultValue, m_defaultsDate);
            for (int part = 0; part < (range ? 2 : 1); ++part) {
                // Types N and T get a TFloatEdit unless op is 6, which takes a list of values and
                // so a plain line edit with the validator below.
                QLineEdit *edit =
                    row.op != 6 && (row.dataType == QLatin1String("N") || row.dataType == QLatin1String("T"))
                        ? createNumberEdit(row, text)
                        : new QLineEdit(ui.PFields);
                edit->setObjectName(part == 0 ? row.firstName() : row.secondName());
                // A list of numbers in the system's format: a sign, digits with
                // points between thousands, decimal commas, separated by ";".
                if (row.op == 6 && (row.dataType == QLatin1String("N") || row.dataType == QLatin1String("T")))
                    edit->setValidator(new QRegularExpressionValidator(
                        QRegularExpression(QStringLiteral("[0-9.,;\\- ]*")), edit));
                // A TFloatEdit already holds its default from createNumberEdit; setting the text
                // again would replace the value it formatted.
                if (!qobject_cast<TFloatEdit *>(edit))
                    edit->setText(text);
                edit->setGeometry(part == 0 ? FirstLeft : SecondLeft, m_position, 120, 21);
                edit->installEventFilter(this);
                edit->show();
                m_controls << edit;
            }
        } else {
            // A key row gets one list 250 wide, or for a range two lists of 120; either way the
            // right edge is at 370.
            createKeyList(row, FirstLeft, range ? 120 : 250, true);
            if (range)
                createKeyList(row, SecondLeft, 120, false);
        }
        m_position += RowHeight;
        // The window only grows here: after 10 rows m_position is 15 + 270 = 285, so the height
        // must reach at least 355.
        if (height() < m_position + 70)
            resize(width(), m_position + 70);
    }
    ui.lVersion->adjustSize();
    // The version label goes below the last row or at the window's bottom edge, whichever is
    // lower.
    ui.lVersion->move(5, std::max(m_position + 10, height() - ui.lVersion->height() - 5));
}

TFloatEdit *TFPrintReport::createNumberEdit(const ReportParameter &row, const QString &defaultText)
{
    auto *edit = new TFloatEdit(ui.PFields);
    // Codes of customers and suppliers are whole numbers; another number
    // keeps the decimals its default is written with (a year, a period: none),
    // or two without a default.
    const std::optional<QString> number = ReportParameters::ReadNumber(defaultText);
    // If ReadNumber gives "1000.50", the point is at index 4 of 7 characters, so 7 - 4 - 1 = 2
    // decimals; "2024" gives 0, no number gives 2, and type T always gives 0.
    int digits = 2;
    if (row.dataType == QLatin1String("T"))
        digits = 0;
    else if (number)
        digits = number->contains(QLatin1Char('.'))
                     ? int(number->size() - number->indexOf(QLatin1Char('.')) - 1)
                     : 0;
    edit->setDigits(digits);
    // Wider than the edit's own bounds, and below 0, so that negative
    // amounts can be typed; any number a report compares with fits.
    edit->setMin(-NumberBound);
    edit->setMax(NumberBound);
    // No number is no condition: leaving the edit empty must not make it 0.
    edit->setEmptyAllowed(true);
    edit->setErrorMessage(QStringLiteral("V polje »%1« vpišite število.").arg(row.caption));
    // A default in the system's format ("1.000,50") is shown as the edit
    // writes numbers; one that is no number is left for the run to refuse
    // (leaving the edit empties it, with the message).
    if (number)
        edit->setValue(std::strtold(number->toLatin1().constData(), nullptr));
    else
        edit->setText(defaultText);
    return edit;
}

QComboBox *TFPrintReport::createKeyList(const ReportParameter &row, int left, int width, bool first)
{
    auto *list = new QComboBox(ui.PFields);
    list->setObjectName(first ? row.firstName() : row.secondName());
    // Editable with NoInsert: typed text shows in the box but never becomes an item; items come
    // only from a default, a file or a search.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setGeometry(left, m_position, width, 21);
    list->setEditText(QString());
    list->installEventFilter(this);
    // The line edit holds the focus while typing, so it is watched too; eventFilter maps its
    // events back to this list.
    list->lineEdit()->installEventFilter(this);
    // Entering and leaving a list is the window's own business.
    list->setProperty("onEnter", true);
    list->setProperty("onExit", true);
    // Contract and person are captured only from the first list.
    list->setProperty("capture",
                      !first ? QString()
                      : row.source == QLatin1String("T") && row.table.toUpper() == QLatin1String("POG") &&
                              row.keyColumn.toUpper() == QLatin1String("IDPOG")
                          ? QStringLiteral("POG")
                      : row.source == QLatin1String("T") && row.table.toUpper() == QLatin1String("OSB") &&
                              row.keyColumn.toUpper() == QLatin1String("SFOSB")
                          ? QStringLiteral("OSB")
                          : QString());
    // Only table-sourced lists enter the three maps, and enterList and sbSearchClick rely on them,
    // so only these lists get the search and delete buttons.
    if (row.source == QLatin1String("T")) {
        m_lookupTables.insert(list->objectName(), row.table);
        m_keyColumns.insert(list->objectName(), row.keyColumn);
        m_descriptionColumns.insert(list->objectName(), row.descriptionColumn);
        const QString key = ReportParameters::FillDefault(row.defaultValue, m_defaultsDate);
        // A default key is shown as its looked-up description, with the key as the item's data,
        // and selected at index 0.
        if (!key.isEmpty()) {
            const QString description =
                GetDefaultText(row.table, row.keyColumn, row.keyType, row.filter, key, row.descriptionColumn);
            list->addItem(description, key);
            list->setCurrentIndex(0);
        }
    } else if (row.source == QLatin1String("F")) {
        // File lists start with no item selected even though they hold items.
        FillFromFile(list, row.table);
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    list->show();
    m_controls << list;
    return list;
}

QString TFPrintReport::GetDefaultText(const QString &table, const QString &keyColumn, const QString &keyType,
                                      const QString &filter, const QString &key,
                                      const QString &descriptionColumn)
{
    // Builds a condition such as KEY=<literal>, asking KeyLiteral for a string literal when
    // keyType is S, and adds the row's filter with AND when it is not blank.
    QString where =
        keyColumn + QLatin1Char('=') + ReportParameters::KeyLiteral(key, keyType == QLatin1String("S"));
    if (!filter.trimmed().isEmpty())
        where += QStringLiteral(" AND ") + filter;
    return LookupString(QStringLiteral("LB"), table, descriptionColumn, where);
}

void TFPrintReport::FillFromFile(QComboBox *list, const QString &fileName)
{
    // The file name is appended to ReportDir as it stands; a file that cannot be opened leaves the
    // list empty.
    QFile file(D->ReportDir + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString key = blank < 0 ? line : line.left(blank);
        const QString description = blank < 0 ? QString() : line.mid(blank + 1);
        list->addItem(QString(description).replace(QLatin1String("\\\\"), QLatin1String(",")), key);
        list->setItemData(list->count() - 1, description, DescriptionRole);
    }
}

void TFPrintReport::SelectByKey(QComboBox *list, const QString &key)
{
    // Keys match without regard to case, the first match wins, and no match clears the selection.
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemData(i, KeyRole).toString().compare(key, Qt::CaseInsensitive) == 0) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}

// ---- Reading the inputs ----

ParameterInput TFPrintReport::FindData(qint64 parameterId, const QString &dataType, int op,
                                       const QString &source)
{
    ParameterInput in;
    // The first control of a parameter is named S_<id> and its range partner R_<id>; every control
    // in m_controls is checked against both names.
    const QString firstName = QStringLiteral("S_%1").arg(parameterId);
    const QString secondName = QStringLiteral("R_%1").arg(parameterId);
    for (QWidget *w : m_controls) {
        const bool first = w->objectName() == firstName;
        const bool second = w->objectName() == secondName;
        if (!first && !second)
            continue;
        if (auto *date = qobject_cast<TDateEdit *>(w)) {
            (first ? in.first : in.second) = date->dateText();
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            // A list with nothing selected contributes nothing; typed text that matches no item is
            // ignored.
            if (list->currentIndex() < 0)
                continue;
            const QString key = list->currentData(KeyRole).toString();
            if (second) {
                in.second = key;
            } else if (op == 6 && source != QLatin1String("F")) {
                QStringList keys, texts;
                for (int i = 0; i < list->count(); ++i) {
                    keys << ReportParameters::ConvertFilterValue(list->itemData(i, KeyRole).toString(),
                                                                 dataType);
                    texts << list->itemText(i);
                }
                in.first = keys.join(QStringLiteral(", "));
                in.second = texts.join(QStringLiteral(", "));
                // Table items have no description of their own: their text serves.
                in.description = texts.join(QStringLiteral("\\\\"));
            } else {
                in.first = op == 6 ? ReportParameters::ConvertFilterValue(key, dataType) : key;
                in.description = source == QLatin1String("F") ? list->currentData(DescriptionRole).toString()
                                                              : list->currentText();
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A line edit's text is converted by its row's type; when no row has that name, the
            // raw text is taken.
            const ReportParameter *row = rowOf(w->objectName());
            (first ? in.first : in.second) =
                row ? ReportParameters::TypedValue(*row, edit->text()) : edit->text();
        }
    }
    // Applied to whatever description was gathered, including an empty one.
    in.description = ReportParameters::ReplaceFilter(in.description);
    return in;
}

QString TFPrintReport::FindIzpisDate()
{
    const QString date = InputReportDate();
    // With no date in any date edit, today's date in dd.MM.yyyy is used.
    return date.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) : date;
}

QString TFPrintReport::InputReportDate() const
{
    // The first date edit in creation order that holds a date wins, which is the first edit of the
    // first visible date row that is filled.
    for (QWidget *w : m_controls)
        if (auto *date = qobject_cast<TDateEdit *>(w))
            if (!date->dateText().isEmpty())
                return date->dateText();
    return {};
}

const ReportParameter *TFPrintReport::rowOf(const QString &controlName) const
{
    // Returns a pointer into m_run's parameter list, which stays valid only while that list is
    // unchanged.
    for (const ReportParameter &row : m_run->parameters())
        if (row.firstName() == controlName || row.secondName() == controlName)
            return &row;
    return nullptr;
}

void TFPrintReport::CheckInputs()
{
    // Controls are checked in creation order and the first refusal stops the check, focusing its
    // control before the throw so the user lands on it; key lists are never checked.
    for (QWidget *w : std::as_const(m_controls)) {
        const ReportParameter *row = rowOf(w->objectName());
        if (!row)
            continue;
        QString refusal;
        if (auto *date = qobject_cast<TDateEdit *>(w)) {
            refusal = date->refusal();
        } else if (qobject_cast<QComboBox *>(w)) {
            continue;
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            try {
                // Only the exception matters here; the converted value is discarded and computed
                // again in FindData.
                ReportParameters::TypedValue(*row, edit->text());
            } catch (const EConvertError &error) {
                refusal = error.message();
            }
        }
        if (!refusal.isEmpty()) {
            w->setFocus(Qt::OtherFocusReason);
            throw EConvertError(refusal);
        }
    }
}

QString TFPrintReport::organisation() const
{
    // An empty organisation box gives an empty string.
    return ui.SfOrg->currentIndex() >= 0 ? ui.SfOrg->currentData().toString() : QString();
}

// ---- A run ----

void TFPrintReport::ReadInputs()
{
    // Inputs are cleared and rebuilt from the controls on every run, so nothing from a previous
    // run stays; hidden rows get no input.
    m_run->clearInputs();
    for (const ReportParameter &row : m_run->parameters())
        if (row.visible)
            m_run->setInput(row.id, FindData(row.id, row.dataType, row.op, row.source));
    m_run->setOrganisation(organisation());
    m_run->setDuplex(ui.CBDuplex->isChecked());
}

bool TFPrintReport::ExecuteReport()
{
    // Checking first means a bad value throws before any input reaches the run, and the guarded
    // slot shows its message.
    CheckInputs();
    ReadInputs();
    if (m_run->ExecuteReport())
        return true;
    // A failed run shows the run's connection error as information, not as an error.
    ShowInfo(m_run->connectionError());
    return false;
}

void TFPrintReport::BPregledClick()
{
    // A report file ending in .SQL, in any letter case, is run as an SQL statement instead of a
    // preview.
    if (m_run->reportFile().toUpper().endsWith(QLatin1String(".SQL"))) {
        RunSqlReport();
        return;
    }
    m_job->setOutput(toWindow);
    ExecuteReport();
}

void TFPrintReport::BTiskajClick()
{
    // The printer-send event, which carries the duplex setting, runs only when
    // the printer is touched: keeping the report's own orientation is enough.
    m_job->Printer()->PreserveRptSettings = ui.CBDuplex->isChecked() ? unsigned(prOrientation) : 0u;
    m_job->setOutput(toPrinter);
    ExecuteReport();
}

void TFPrintReport::bEmailClick()
{
    SendMail();
}

QString TFPrintReport::RunScript(const QString &file)
{
    // Inputs are read without CheckInputs before the script runs.
    ReadInputs();
    return m_run->RunScript(file);
}

// ---- Key lists ----

void TFPrintReport::enterList(QComboBox *list)
{
    const QString name = list->objectName();
    // Only table lists get the buttons, and entering the current list again must not shrink it a
    // second time.
    if (!m_lookupTables.contains(name) || m_currentList == list)
        return;
    m_currentList = list;
    // The buttons reach 17 pixels past the list's old right edge: a list at 120 that is 250 wide
    // shrinks to 235, search sits at 357 to 372 and delete at 372 to 387.
    list->resize(list->width() - 15, list->height());
    ui.sbSearch->setGeometry(list->x() + list->width() + 2, list->y(), 15, list->height());
    ui.sbDelete->setGeometry(list->x() + list->width() + 17, list->y(), 15, list->height());
    ui.sbSearch->show();
    ui.sbDelete->show();
    ui.sbSearch->raise();
    ui.sbDelete->raise();
}

void TFPrintReport::leaveList(QComboBox *list)
{
    // Contract and person are taken on every leave, even for lists without buttons; a list with
    // nothing selected passes an empty key.
    const QString capture = list->property("capture").toString();
    if (capture == QLatin1String("POG")) {
        ReportParameters::TakeContract(
            list->currentIndex() >= 0 ? list->currentData(KeyRole).toString() : QString(), m_run->state());
    } else if (capture == QLatin1String("OSB")) {
        m_run->state().person = list->currentIndex() >= 0 ? list->currentData(KeyRole).toString() : QString();
    }
    // Only the list holding the buttons gets its 15 pixels back, matching the shrink in enterList.
    if (!m_lookupTables.contains(list->objectName()) || m_currentList != list)
        return;
    list->resize(list->width() + 15, list->height());
    ui.sbSearch->hide();
    ui.sbDelete->hide();
    m_currentList = nullptr;
}

void TFPrintReport::sbSearchClick()
{
    QComboBox *list = m_currentList;
    if (!list)
        return;
    const QString name = list->objectName();
    const ReportParameter *row = rowOf(name);
    // The search starts from the typed text and uses the row's filter; an empty key means nothing
    // was chosen.
    const TFIskanje::Result found = TFIskanje::Search(
        m_lookupTables.value(name), m_keyColumns.value(name), m_descriptionColumns.value(name),
        row ? row->filter : QString(), list->currentText(), this);
    if (found.key.isEmpty())
        return;
    // The item is added even when its key is already listed; SelectByKey then picks the first item
    // with that key.
    list->addItem(found.description, found.key);
    SelectByKey(list, found.key);
    // The cursor goes back to the start so a long description shows from its beginning.
    list->lineEdit()->setCursorPosition(0);
    list->lineEdit()->deselect();
}

void TFPrintReport::sbDeleteClick()
{
    if (!m_currentList)
        return;
    // The list loses all its items, so FindData then reads nothing for it.
    m_currentList->clear();
    m_currentList->setEditText(QString());
}

void TFPrintReport::VKlopStatus()
{
    // setShownByUser is called on every toggle, hiding as well as showing.
    m_progress->setShownByUser();
    ui.SB->setVisible(!ui.SB->isVisible());
}

// ---- Events ----

bool TFPrintReport::eventFilter(QObject *watched, QEvent *event)
{
    // Events from a list's line edit are mapped to the list that is its parent.
    QWidget *widget = qobject_cast<QWidget *>(watched);
    QComboBox *list = qobject_cast<QComboBox *>(watched);
    if (!list && widget)
        list = qobject_cast<QComboBox *>(widget->parentWidget());
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A plain Enter or Return moves to the next control and is consumed; with a modifier it
        // passes on.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    } else if (list && m_controls.contains(list)) {
        // The buttons of the list take the focus for a moment; that is no leave.
        if (event->type() == QEvent::FocusIn) {
            enterList(list);
        } else if (event->type() == QEvent::FocusOut) {
            // Focus that moves to the list's own line edit or to its buttons keeps the list
            // entered; any other target leaves it.
            QWidget *next = QApplication::focusWidget();
            if (next != ui.sbSearch && next != ui.sbDelete && next != list && next != list->lineEdit())
                leaveList(list);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFPrintReport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // After the window is up: the first parameter gets the focus. Running the
    // event loop here instead would let a close slip in before exec waits.
    QTimer::singleShot(0, this, [this] {
        // Focus goes to the organisation box and then one step on, to the control after it.
        ui.SfOrg->setFocus();
        focusNextChild();
    });
}

void TFPrintReport::closeEvent(QCloseEvent *event)
{
    // The items of every key list are dropped when the window closes.
    for (QWidget *w : m_controls)
        if (auto *list = qobject_cast<QComboBox *>(w))
            list->clear();
    QDialog::closeEvent(event);
}

void TFPrintReport::RunSqlReport()
{
    CheckInputs();
    ReadInputs();
    const QString statement = m_run->RunSqlReport();
    // A blank statement shows nothing.
    if (!statement.trimmed().isEmpty())
        TfPrintSql::ShowResult(m_run->title(), statement, this);
}

void TFPrintReport::SendMail()
{
    // SetExport names the file the run will export to in the chosen format; the report is then run
    // as usual.
    const QString file = m_run->SetExport(ui.cbExport->currentText());
    ExecuteReport();
    // When the run wrote no file, no mail is sent.
    if (!QFileInfo::exists(file))
        return;
    const ReportRun::Recipient recipient = m_run->MailRecipient();
    // The file is removed when this function leaves, after mailing or while an exception from
    // SendMapiMail unwinds.
    struct RemoveAfterwards
    {
        QString file;
        ~RemoveAfterwards() { QFile::remove(file); }
    } remove{file};
    SendMapiMail(m_run->title(), QString(), file, recipient.address, recipient.name, QString(), QString());
}
