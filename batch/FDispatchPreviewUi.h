#pragma once

class QDialog;
class QLabel;
class QPushButton;
class QTableView;

// Controls, captions and positions of the dispatch preview window. Every
// control carries its name as objectName, which is what translations and
// tests find it by.
struct FDispatchPreviewUi
{
    QLabel *LOpis = nullptr;
    QTableView *GridDostava = nullptr;
    QPushButton *bZapri = nullptr;

    void setupUi(QDialog *window);
};
