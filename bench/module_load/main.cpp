// Prints the time to load the report module, each run in a fresh child process:
// - module load: the host's application object (a QApplication) already runs, as it does in a
//   host that loads the module from its user interface; the timed span is dlopen of
//   libtabelapreco.so alone, so it holds everything the module adds: mapping and relocating
//   the library and the libraries it brings, the static initialisers, registering the SOAP
//   catalogue, creating the module-wide dialogs and the data module. Target: under 20 ms.
// - cold load: the same in a process without an application object, where the module also
//   creates the QApplication (a host without Qt); shown for reference.
// - the catalogue's share: building the twelve units' descriptions and registering them into
//   empty registries, with the number of registrations.
//
// Usage: bench_module_load [runs]  (default 7; the median is reported)
#include "ChildRun.h"

#include "services/Catalogue.h"
#include "services/InvokableRegistry.h"
#include "services/RemotableTypeRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <memory>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <vector>

namespace {

// Child: one load of the module, in microseconds; with `hosted`, the host's application object
// is created before the clock starts.
int loadOnce(bool hosted)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "host";
    static char* argv[] = { name, nullptr };
    std::unique_ptr<QApplication> host;
    if (hosted)
        host = std::make_unique<QApplication>(argc, argv);
    QElapsedTimer clock;
    clock.start();
    void* library = dlopen(TP_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    const qint64 us = clock.nsecsElapsed() / 1000;
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(us));
    std::fflush(stdout);
    std::_Exit(0); // the measurement is done; unloading is not part of it
}

// Child: the catalogue alone, in microseconds, and the number of registrations it made.
int catalogueOnce()
{
    QElapsedTimer clock;
    clock.start();
    services::RegistrationJournal journal;
    services::InvokableRegistry invokable(&journal);
    services::RemotableTypeRegistry types(&journal);
    services::Catalogue catalogue;
    catalogue.registerUnits(invokable, types);
    const qint64 us = clock.nsecsElapsed() / 1000;
    std::printf("%lld %lld\n", static_cast<long long>(us), static_cast<long long>(journal.steps().size()));
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--run") == 0)
        return std::strcmp(argv[2], "catalogue") == 0 ? catalogueOnce()
                                                     : loadOnce(std::strcmp(argv[2], "load") == 0);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<double> loadMs, coldMs, catalogueMs, peakMb;
    long long registrations = 0;
    for (int i = 0; i < runs; ++i) {
        long long us = 0;
        for (const char* mode : { "load", "cold" }) {
            const bench::ChildRun load = bench::runChild(argv[0], { mode });
            if (!load.ok || std::sscanf(load.output.c_str(), "%lld", &us) != 1) {
                std::fprintf(stderr, "module load (%s) failed in run %d\n", mode, i + 1);
                return 1;
            }
            if (std::strcmp(mode, "load") == 0) {
                loadMs.push_back(us / 1000.0);
                peakMb.push_back(load.peakMb);
            } else {
                coldMs.push_back(us / 1000.0);
            }
        }
        const bench::ChildRun cat = bench::runChild(argv[0], {"catalogue"});
        if (!cat.ok || std::sscanf(cat.output.c_str(), "%lld %lld", &us, &registrations) != 2) {
            std::fprintf(stderr, "catalogue registration failed in run %d\n", i + 1);
            return 1;
        }
        catalogueMs.push_back(us / 1000.0);
    }
    std::printf("module load (dlopen in a running application, catalogue registered): median %.2f ms "
                "over %d runs, peak %.1f MB\n",
                median(loadMs), runs, median(peakMb));
    std::printf("cold load (the module also creates the application object): median %.2f ms\n",
                median(coldMs));
    std::printf("catalogue alone: median %.2f ms for %lld registrations (12 units, 14 interfaces)\n",
                median(catalogueMs), registrations);
    std::printf("target: module load under 20 ms -> %s\n", median(loadMs) < 20 ? "met" : "NOT met");
    return 0;
}
