#include "reports/ui/CDPrintSyare.h"

#include "common/MessageGateway.h"
#include "data/document/CCarMaintenanceDoc.h"
#include "reports/ui/ReportRangeGroups.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace kv::reports {

CDPrintSyare::CDPrintSyare(Setup setup)
    : ListReportDialog(std::move(setup), kKind, QStringLiteral("車歴一覧"))
    , m_byCustomers(new QRadioButton(QStringLiteral("顧客指定"), this))
    , m_byVehicles(new QRadioButton(QStringLiteral("車輌指定"), this))
    , m_customers(new CustomerRangeGroup(this))
    , m_vehicles(new VehicleRangeGroup(this))
    , m_kind(new QComboBox(this))
{
    m_kind->addItems(VehicleHistorySelection::kindNames());
    m_byCustomers->setChecked(true);
    auto* ways = new QHBoxLayout;
    ways->addWidget(m_byCustomers);
    ways->addWidget(m_byVehicles);
    ways->addStretch(1);
    fieldsLayout()->addLayout(ways);
    fieldsLayout()->addWidget(m_customers);
    fieldsLayout()->addWidget(m_vehicles);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("伝票種別"), m_kind);
    fieldsLayout()->addLayout(form);
    connect(m_byCustomers, &QRadioButton::toggled, this, [this] { applyEnabling(); });
    applyEnabling();
}

void CDPrintSyare::applyEnabling()
{
    const bool byCustomers = m_byCustomers->isChecked();
    m_customers->setChoiceEnabled(byCustomers);
    m_vehicles->setEnabled(!byCustomers);
}

bool CDPrintSyare::checkFields()
{
    VehicleHistorySelection selection;
    if (m_byCustomers->isChecked()) {
        const std::optional<CustomerSelection> customers = m_customers->checkedSelection();
        if (!customers)
            return false;
        selection.customers = *customers;
    } else {
        const std::optional<VehicleSelection> vehicles = m_vehicles->checkedSelection();
        if (!vehicles)
            return false;
        selection.by = VehicleHistorySelection::By::Vehicles;
        selection.vehicles = *vehicles;
    }
    if (!pageRange()->check())
        return false;
    selection.kind = std::max(0, m_kind->currentIndex());
    m_selection = selection;
    return true;
}

std::unique_ptr<ListReport> CDPrintSyare::makeList()
{
    auto table = std::make_unique<VehicleHistoryTable>(document()->store(), m_selection,
                                                       document()->settings().makes().entries());
    if (!table->isOpen()) {
        showMessage(table->lastError().description);
        return nullptr;
    }
    auto list = std::make_unique<ListReport>();
    list->rowsPerPage = VehicleHistorySelection::kLinesPerPage;
    list->pages = table->pages();
    list->table = std::move(table);
    return list;
}

} // namespace kv::reports
