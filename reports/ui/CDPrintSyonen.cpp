#include "reports/ui/CDPrintSyonen.h"

#include "common/MessageGateway.h"
#include "controls/CEditEx.h"
#include "data/document/CCarMaintenanceDoc.h"
#include "masters/CRefFrame.h"
#include "masters/core/PanelPickSource.h"
#include "reports/core/CustomerFile.h"
#include "reports/core/VehicleLists.h"
#include "reports/ui/ReportFields.h"
#include "reports/ui/ReportRangeGroups.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace kv::reports {

CDPrintSyonen::CDPrintSyonen(Setup setup)
    : ListReportDialog(std::move(setup), kKind, QStringLiteral("初年度該当車輌一覧"))
    , m_start(ReportFields::dateField(this, ReportFields::dateText(QDate::currentDate().addDays(1 - QDate::currentDate().day()))))
    , m_end(ReportFields::dateField(this, ReportFields::dateText(QDate::currentDate())))
    , m_make(new QComboBox(this))
    , m_model(new CEditEx(this))
    , m_modelList(new QPushButton(QStringLiteral("参照(&R)..."), this))
    , m_models(std::make_unique<masters::PanelPickSource>(*document()))
{
    // Entry i of the list is make i; entry 0, empty, takes every make.
    const QStringList makes = document()->settings().makes().entries();
    m_make->addItems(makes.isEmpty() ? QStringList{QString()} : makes);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("開始初度登録"), m_start);
    form->addRow(QStringLiteral("終了初度登録"), m_end);
    form->addRow(QStringLiteral("車名"), m_make);
    auto* model = new QHBoxLayout;
    model->addWidget(m_model, 1);
    model->addWidget(m_modelList);
    form->addRow(QStringLiteral("車種"), model);
    fieldsLayout()->addLayout(form);
    m_modelList->setAutoDefault(false);
    connect(m_modelList, &QPushButton::clicked, this, &CDPrintSyonen::openModelList);
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space), m_model, nullptr, nullptr, Qt::WidgetShortcut);
    connect(key, &QShortcut::activated, this, &CDPrintSyonen::openModelList);
}

CDPrintSyonen::~CDPrintSyonen()
{
    delete m_openList.data();
}

void CDPrintSyonen::openModelList()
{
    if (m_openList || masters::CRefFrame::openInstance())
        return;
    // The list's makes start at make 1, the dialog's at "every make".
    const int make = m_make->currentIndex();
    m_openList = masters::CRefFrame::open(
        masters::CRefFrame::Kind::PrintModels, *m_models, this, m_model->mapToGlobal(QPoint(0, m_model->height())),
        [dialog = QPointer<CDPrintSyonen>(this)](const masters::ItemRow* row, int chosenMake) {
            if (!dialog)
                return;
            if (chosenMake < dialog->m_make->count())
                dialog->m_make->setCurrentIndex(chosenMake);
            if (row)
                dialog->m_model->setText(row->text);
            dialog->m_model->setFocus(Qt::OtherFocusReason);
        },
        make > 0 ? make - 1 : -1);
}

bool CDPrintSyonen::checkFields()
{
    const auto period = ReportFields::checkedSpan(m_start, m_end);
    if (!period || !pageRange()->check())
        return false;
    m_first = period->first;
    m_last = period->last;
    return true;
}

std::unique_ptr<ListReport> CDPrintSyonen::makeList()
{
    const int make = std::max(0, m_make->currentIndex());
    const QString model = m_model->text().trimmed();
    QStringList headings{QStringLiteral("初度登録 %1 ～ %2").arg(ReportFields::dateText(m_first),
                                                                ReportFields::dateText(m_last))};
    if (make > 0)
        headings << QStringLiteral("車名 ") + m_make->currentText();
    if (!model.isEmpty())
        headings << QStringLiteral("車種 ") + model;
    auto table = std::make_unique<VehicleListTable>(
        document()->store(), title(), VehicleLists::firstRegistrationFilter(m_first, m_last, make, model),
        VehicleLists::firstRegistrationSort(), headings, document()->settings().makes().entries());
    if (!table->isOpen()) {
        showMessage(table->lastError().description);
        return nullptr;
    }
    auto list = std::make_unique<ListReport>();
    list->table = std::move(table);
    list->rowsPerPage = VehicleLists::kFirstRegistrationPerPage;
    return list;
}

} // namespace kv::reports
