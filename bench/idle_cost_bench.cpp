// What one idle instance costs: a stopped transport, no input, nobody touching anything. A host thread keeps
// calling processBlock in real time (hosts do while stopped); the message thread runs its loop, which blocks
// while there is nothing to do, as a host's does. For the editor closed and open it reports the message
// thread's wake-ups per second (its voluntary context switches) and CPU time, and the CPU time of the
// process's threads other than the message and render threads (JUCE's timer thread).
//
// With the editor open, a window of our own records what the editor asks to repaint and paints it 20 ms
// later, as a window's next frame would; its frame clock runs only while something waits to be painted,
// and its wake-ups and the pixels it painted are reported too.
//
// Usage: qvt_idle_bench [seconds]   (default 10 per configuration, after 3 s to settle)
// Each configuration runs in a process of its own: a JUCE message loop, once stopped, does not run again.
#include <JuceHeader.h>
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"
#include "host/QvRecordingWindow.h"
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace
{
constexpr int settleMs = 3000;

double cpuSecondsOf(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return (double)t.tv_sec + 1.0e-9 * (double)t.tv_nsec;
}

long voluntarySwitchesOf(pid_t tid)
{
    std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::atol(line.c_str() + 24);
    return -1;
}

/** CPU time (ns) of every thread of the process by thread id, with its name, from /proc. */
std::map<pid_t, std::pair<std::string, double>> threadTimes()
{
    std::map<pid_t, std::pair<std::string, double>> times;
    for (const auto& entry : juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false))
    {
        const auto tid = (pid_t)entry.getFileName().getIntValue();
        std::ifstream schedstat(entry.getChildFile("schedstat").getFullPathName().toStdString());
        double ns = 0.0;
        schedstat >> ns;
        std::string name;
        std::getline(std::ifstream(entry.getChildFile("comm").getFullPathName().toStdString()) >> std::ws,
                     name);
        times[tid] = {name, ns};
    }
    return times;
}

/** Paints what the editor asked to repaint 20 ms after it asked, while anything waits. */
struct FrameClock final : juce::Timer
{
    explicit FrameClock(QvRecordingWindow& w)
        : window(w)
    {
        window.onRepaintAsked = [this]
        {
            if (!isTimerRunning())
                startTimer(20);
        };
    }
    ~FrameClock() override { window.onRepaintAsked = nullptr; }
    void timerCallback() override
    {
        stopTimer();
        ++frames;
        paintedPixels.fetch_add(window.paintPending());
    }
    QvRecordingWindow& window;
    std::atomic<long> frames{0};
    std::atomic<juce::int64> paintedPixels{0};
};

struct Sample
{
    std::map<pid_t, std::pair<std::string, double>> threads;
    long wakeUps = 0;
    double messageCpu = 0.0, renderCpu = 0.0, processCpu = 0.0;
    long frames = 0;
    juce::int64 paintedPixels = 0;
};

int runOne(bool editorOpen, int seconds)
{
    const auto home = juce::File::createTempFile("qvt-idle-bench-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    {
        juce::ScopedJuceInitialiser_GUI juce;
        auto* mm = juce::MessageManager::getInstance();
        constexpr int blockSize = 512;
        constexpr double sampleRate = 44100.0;
        const pid_t messageTid = getpid(); // this is the process's first thread
        clockid_t messageClock{}, renderClock{};
        pthread_getcpuclockid(pthread_self(), &messageClock);

        QvtarvexAudioProcessor processor;
        QvHeadlessHost host(processor, sampleRate, blockSize);
        host.setPlaying(false);
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        std::unique_ptr<QvRecordingWindow> window;
        std::unique_ptr<FrameClock> frameClock;
        if (editorOpen)
        {
            editor.reset(processor.createEditor());
            window = std::make_unique<QvRecordingWindow>(*editor);
            window->paintAll();
            frameClock = std::make_unique<FrameClock>(*window);
        }

        // A host's render thread on a stopped transport: a block every 11.6 ms, no input.
        std::atomic<bool> rendering{true};
        std::thread render(
            [&]
            {
                pthread_setname_np(pthread_self(), "render");
                auto next = std::chrono::steady_clock::now();
                const auto period = std::chrono::microseconds((int)(1.0e6 * blockSize / sampleRate));
                while (rendering.load())
                {
                    host.runBlock(blockSize);
                    host.clearOutput();
                    next += period;
                    std::this_thread::sleep_until(next);
                }
            });
        pthread_getcpuclockid(render.native_handle(), &renderClock);

        const auto take = [&]
        {
            Sample s;
            s.threads = threadTimes();
            s.wakeUps = voluntarySwitchesOf(messageTid);
            s.messageCpu = cpuSecondsOf(messageClock);
            s.renderCpu = cpuSecondsOf(renderClock);
            s.processCpu = cpuSecondsOf(CLOCK_PROCESS_CPUTIME_ID);
            if (frameClock != nullptr)
            {
                s.frames = frameClock->frames.load();
                s.paintedPixels = frameClock->paintedPixels.load();
            }
            return s;
        };

        // Measured from a thread of its own, so the measurement wakes the message thread only to stop it.
        Sample first, last;
        std::thread meter(
            [&]
            {
                pthread_setname_np(pthread_self(), "meter");
                std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
                first = take();
                std::this_thread::sleep_for(std::chrono::seconds(seconds));
                last = take();
                mm->stopDispatchLoop();
            });
        mm->runDispatchLoop();
        meter.join();
        rendering = false;
        render.join();

        const double s = (double)seconds;
        const double messageCpu = last.messageCpu - first.messageCpu;
        const double otherCpu =
            (last.processCpu - first.processCpu) - messageCpu - (last.renderCpu - first.renderCpu);
        std::printf(
            "editor %-6s  message thread: %6.1f wake-ups/s  %7.4f %% of a core   other plug-in threads: "
            "%7.4f %% of a core",
            editorOpen ? "open" : "closed", (double)(last.wakeUps - first.wakeUps) / s,
            100.0 * messageCpu / s, 100.0 * otherCpu / s);
        if (editorOpen)
            std::printf("   frames painted: %.1f/s, %lld px/s", (double)(last.frames - first.frames) / s,
                        (long long)((last.paintedPixels - first.paintedPixels) / seconds));
        std::printf("\n");
        // The other threads one by one (the render and measuring threads left out).
        for (const auto& [tid, entry] : last.threads)
        {
            const auto before = first.threads.find(tid);
            if (tid == messageTid || before == first.threads.end() || entry.first == "render" ||
                entry.first == "meter")
                continue;
            std::printf("    thread %-24s %7.4f %% of a core\n", entry.first.c_str(),
                        1.0e-7 * (entry.second - before->second.second) / s);
        }
        std::fflush(stdout);

        if (editor != nullptr)
        {
            frameClock.reset();
            window.reset();
            processor.editorBeingDeleted(editor.get());
            editor.reset();
        }
    }
    home.deleteRecursively();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::printf("One instance, transport stopped, no input; %d s each after %d s to settle.\n", seconds,
                settleMs / 1000);
    std::fflush(stdout);
    int result = 0;
    for (const bool editorOpen : {false, true})
    {
        const pid_t child = fork();
        if (child == 0)
        {
            alarm((unsigned)(seconds + 60)); // never hangs
            _exit(runOne(editorOpen, seconds));
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            std::printf("editor %s: the run failed (status %d)\n", editorOpen ? "open" : "closed", status);
            result = 1;
        }
    }
    return result;
}
