#pragma once

#include "catalogue/CatalogueStore.h"
#include "catalogue/FSetupPorocilUi.h"
#include "controls/OvoColorForm.h"
#include "data/LangQuery.h"

#include <QDialog>

class DataSet;
class DataSetGridModel;

// The report definition editor: one POROCILA row and, once the report
// exists, its parameter rows by kind on three tabs, from where the parameter
// definition editor opens. A new report can be saved ("&Shrani") to define
// its parameters before the editor is closed; "V redu" then updates the
// same row.
class TFSetupPorocil : public TOvoColorForm<QDialog>
{
    Q_OBJECT
public:
    explicit TFSetupPorocil(QWidget *parent = nullptr);
    ~TFSetupPorocil() override;

    // Open the editor modally. NewReport answers the report number entered
    // (0 when there is none).
    static int NewReport(qint64 categoryId, QWidget *parent = nullptr);
    static void EditReport(qint64 reportId, DataSet &report, QWidget *parent = nullptr);

    // Everything the entries do before the editor is shown.
    void PrepareNew(qint64 categoryId);
    void PrepareEdit(qint64 reportId, DataSet &report);

    FSetupPorocilUi ui;
    TLangQuery LQS, LQP, LQSP;

    bool isNew() const { return m_new; }
    qint64 reportId() const { return m_reportId; }
    bool result() const { return m_result; }
    // The row as the controls show it; throws EConvertError for a number that is none.
    ReportDefinition definition() const;

    void BitBtn9Click();
    void BShraniClick();
    void BitBtn1Click();
    void EStevilkaExit();
    // The buttons of the tab of kind "S", "P" or "F".
    void NovClick(const QString &kind);
    void SpremeniClick(const QString &kind);
    void BrisiClick(const QString &kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Kind
    {
        FSetupPorocilUi::ParameterTab *tab;
        TLangQuery *list;
        DataSetGridModel *model;
    };
    Kind kind(const QString &code);
    void openGrids();
    void openGrid(const QString &code);
    void showParameterTabs(bool shown);
    void Vstavi();
    void Popravi();
    QString reportFile() const;
    QString scriptFile() const;
    // Moves the list to the grid's current row; false when the grid is empty.
    bool currentRow(const QString &code);
    void guarded(const std::function<void()> &action);

    CatalogueStore m_store;
    bool m_new = true;
    qint64 m_categoryId = 0;
    qint64 m_reportId = 0;
    bool m_result = false;
    DataSetGridModel *m_modelS = nullptr;
    DataSetGridModel *m_modelP = nullptr;
    DataSetGridModel *m_modelF = nullptr;
};
