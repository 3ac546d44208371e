#pragma once

#include "reports/core/BillingRule.h"

#include <QString>

class QCheckBox;
class QSettings;
class QWidget;

namespace kv::reports {

// The billing rule's two options as check boxes, read from and kept in
// the profile section of their dialog (keys "Meisai" and "Seikyu").
class BillingOptions {
public:
    // profile: not owned, may be null (then the defaults: off and on).
    BillingOptions(QWidget* parent, QSettings* profile, const QString& section);

    QCheckBox* sales() const { return m_sales; }
    QCheckBox* amount() const { return m_amount; }
    BillingInclusion inclusion() const;
    void setVisible(bool visible);
    // Written when the dialog's checks pass.
    void remember() const;

private:
    QSettings* m_profile;
    QString m_section;
    QCheckBox* m_sales;
    QCheckBox* m_amount;
};

} // namespace kv::reports
