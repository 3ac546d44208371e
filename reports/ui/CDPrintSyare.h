#pragma once

#include "reports/core/VehicleHistory.h"
#include "reports/ui/ListReportDialog.h"

class QComboBox;
class QRadioButton;

namespace kv::reports {

class CustomerRangeGroup;
class VehicleRangeGroup;

// 車歴一覧: the slips of the vehicles of a customer range or of a range of
// vehicle codes, of one slip kind or of all.
class CDPrintSyare final : public ListReportDialog {
    Q_OBJECT
public:
    static constexpr int kKind = VehicleHistorySelection::kReportKind;

    explicit CDPrintSyare(Setup setup);

    QRadioButton* byCustomersButton() const { return m_byCustomers; }
    QRadioButton* byVehiclesButton() const { return m_byVehicles; }
    CustomerRangeGroup* customers() const { return m_customers; }
    VehicleRangeGroup* vehicles() const { return m_vehicles; }
    QComboBox* kindBox() const { return m_kind; }

protected:
    bool checkFields() override;
    std::unique_ptr<ListReport> makeList() override;

private:
    void applyEnabling();

    QRadioButton* m_byCustomers;
    QRadioButton* m_byVehicles;
    CustomerRangeGroup* m_customers;
    VehicleRangeGroup* m_vehicles;
    QComboBox* m_kind;
    VehicleHistorySelection m_selection;
};

} // namespace kv::reports
