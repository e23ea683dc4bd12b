/*
 * Compares the choice with the key and each wrong index, listing hidden labels too so that earlier
 * feedback gets cleared.
 */
#include "selftest/clickrule.h"

namespace selftest {

QList<Feedback> clickRule(int topic, const def::Question &q, int chosen)
{
    QList<Feedback> out;
    out << Feedback{def::rightLabelName(topic, q.number), chosen == q.key};
    // Labels count from 1: wrong[0] goes with label 1.
    for (int k = 0; k < q.wrong.size(); ++k)
        out << Feedback{def::wrongLabelName(topic, q.number, k + 1), chosen == q.wrong[k]};
    return out;
}

}  // namespace selftest
