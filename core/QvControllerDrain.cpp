#include "core/QvControllerDrain.h"
#include "core/QvParamBase.h"

QvControllerDrain::QvControllerDrain(QvParamBase& p)
    : params(p)
{
}

void QvControllerDrain::drain()
{
    // Only what was queued when the drain began: a flood arriving meanwhile waits for the next drain.
    QvMidiLearnHandler::CcEvent ev;
    auto& queue = params.ccQueue;
    for (int n = queue.getNumReady(); n > 0 && queue.pop(ev); --n)
        apply(ev);
}

void QvControllerDrain::apply(const QvMidiLearnHandler::CcEvent& ev)
{
    if (!juce::isPositiveAndBelow(ev.number, 128))
        return;

    auto id = params.getBoundParam(params.getCurrentSeqType(), ev.number);
    if (id.isEmpty())
        id = params.getBoundParam(QvMidiLearnHandler::commonGroup, ev.number);
    if (id.isEmpty())
        return;

    const int index = params.paramIDs.indexOf(id);
    if (index >= 0)
        params.setValueToValueTree(index, (float)juce::jlimit(0, 127, ev.value) / 127.0f);
}
