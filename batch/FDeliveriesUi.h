#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QTableView;

// Controls, captions and positions of the delivery ledger window. Every
// control carries its name as objectName, which is what translations and
// tests find it by.
struct FDeliveriesUi
{
    QLabel *LObdelava = nullptr;
    QComboBox *cbObdelava = nullptr;
    QLabel *LNeuspesne = nullptr;
    QTableView *GridNeuspesne = nullptr;
    QCheckBox *cbNegotove = nullptr;
    QPushButton *bPonovnoPoslji = nullptr;
    QLabel *LStatus = nullptr;
    QPushButton *bZapri = nullptr;

    void setupUi(QDialog *window);
};
