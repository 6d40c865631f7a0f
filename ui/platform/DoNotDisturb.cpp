#include "DoNotDisturb.h"

#include <utility>

DoNotDisturb::DoNotDisturb(QObject* parent)
    : QObject(parent)
{ }

DoNotDisturb::~DoNotDisturb()
{
    dropSources();
}

void DoNotDisturb::setWatching(bool on)
{
    if (on == m_watching) {
        return;
    }
    m_watching = on;
    if (on && m_sources.isEmpty() && !m_sourcesGiven) {
        adopt(createBusySources(this));
    }
    // The platform's own sources go when watching ends, so that nothing of theirs runs
    // meanwhile; they are made again at the next start. Sources given by the caller stay.
    if (!on && !m_sourcesGiven) {
        dropSources();
    }
    update();
}

bool DoNotDisturb::isBusy() const
{
    return m_busy;
}

void DoNotDisturb::setSources(const QList<BusySource*>& sources)
{
    dropSources();
    m_sourcesGiven = true;
    adopt(sources);
    update();
}

void DoNotDisturb::adopt(const QList<BusySource*>& sources)
{
    m_sources = sources;
    for (BusySource* source : sources) {
        source->setParent(this);
        connect(source, &BusySource::changed, this, &DoNotDisturb::update);
        // A source deleted by its maker has no say any more.
        connect(source, &QObject::destroyed, this, [this, source] {
            m_sources.removeAll(source);
            update();
        });
    }
}

void DoNotDisturb::dropSources()
{
    const QList<BusySource*> sources = std::exchange(m_sources, {});
    for (BusySource* source : sources) {
        disconnect(source, nullptr, this, nullptr);
        delete source;
    }
}

void DoNotDisturb::update()
{
    bool busy = false;
    if (m_watching) {
        for (const BusySource* source : std::as_const(m_sources)) {
            busy = busy || source->isBusy();
        }
    }
    if (busy != m_busy) {
        m_busy = busy;
        emit busyChanged(busy);
    }
}
