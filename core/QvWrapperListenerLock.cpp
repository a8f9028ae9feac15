#include "core/QvWrapperListenerLock.h"

namespace
{
// JUCE keeps the processor's listener lock private and offers no call that holds it. An explicit
// instantiation may name a private member (its access is not checked there), and this one hands the member
// pointer to a friend function that the tag declares.
struct ListenerLockTag
{
    using Member = juce::CriticalSection juce::AudioProcessor::*;
    friend Member listenerLockOf(ListenerLockTag);
};

template <typename Tag, typename Tag::Member member> struct HandOver
{
    friend typename Tag::Member listenerLockOf(Tag) { return member; }
};

template struct HandOver<ListenerLockTag, &juce::AudioProcessor::listenerLock>;
} // namespace

QvWrapperListenerLock::QvWrapperListenerLock(juce::AudioProcessor& processor)
    : lock(processor.*listenerLockOf(ListenerLockTag{}))
{
}
