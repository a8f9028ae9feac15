#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

/** Fails the run (instead of letting CI wait for its timeout) when one of the threads stops making
    progress, or when they do not all come home once the work is finished. */
class Watchdog
{
public:
    using Clock = std::chrono::steady_clock;

    Watchdog(std::vector<const std::atomic<int>*> counters, const std::atomic<bool>& finished)
        : thread([this, counters, &finished] { watch(counters, finished); })
    {
    }
    ~Watchdog()
    {
        stopped = true;
        thread.join();
    }

private:
    void watch(const std::vector<const std::atomic<int>*>& counters, const std::atomic<bool>& finished)
    {
        std::vector<int> last(counters.size(), -1);
        std::vector<Clock::time_point> moved(counters.size(), Clock::now());
        auto finishedAt = Clock::time_point::max();
        while (!stopped.load())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const auto now = Clock::now();
            bool stalled = false;
            if (finished.load())
            {
                finishedAt = std::min(finishedAt, now);
                stalled = now - finishedAt > stallLimit;
            }
            else
            {
                for (size_t k = 0; k < counters.size(); ++k)
                {
                    const int count = counters[k]->load();
                    if (count != last[k])
                        moved[k] = now;
                    last[k] = count;
                    stalled = stalled || now - moved[k] > stallLimit;
                }
            }
            if (stalled)
            {
                std::fprintf(stderr, "A thread made no progress for a minute: deadlock\n");
                std::abort();
            }
        }
    }

    // Generous: in a ThreadSanitizer build a state load takes a good part of a second.
    static constexpr auto stallLimit = std::chrono::seconds(60);
    std::atomic<bool> stopped{false};
    std::thread thread;
};
