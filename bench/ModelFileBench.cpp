// Load and rebuild of each sample model under models/. "Load" reads the model record from
// memory and builds no geometry: its bytes_per_second counter is the archive's speed.
// "Rebuild" updates and meshes the loaded model with every section at resolution 10, 50 or
// 100; its time is the geometry's. The archive must stay far below the rebuild.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CMemFile.h"
#include "GeomRegistration.h"
#include "Model.h"
#include "SampleModels.h"
#include "Section.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes ReadSample(const std::string& fileName)
{
    std::ifstream in(std::filesystem::path(VISTREL_MODELS_DIR) / fileName, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void LoadRecord(CModel& model, const Bytes& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    model.Serialize(ar);
}

void SetResolutionOfTree(CSection& section, int resolution)
{
    section.SetResolution(resolution);
    for (int i = 0; i < section.GetChildCount(); ++i) SetResolutionOfTree(*section.GetChild(i), resolution);
}

void TimeLoad(benchmark::State& state, const Bytes& bytes)
{
    for (auto _ : state) {
        CModel model;
        LoadRecord(model, bytes);
        benchmark::DoNotOptimize(model.GetSectionCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// Each round rebuilds a freshly loaded model, so no round finds the work of the one before.
void TimeRebuild(benchmark::State& state, const Bytes& bytes)
{
    const int resolution = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<CModel>();
        LoadRecord(*model, bytes);
        for (int i = 0; i < model->GetSectionCount(); ++i) SetResolutionOfTree(*model->GetSection(i), resolution);
        state.ResumeTiming();
        model->Update(true);
        benchmark::ClobberMemory();
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void RegisterSampleBenchmarks()
{
    for (const sample_models::Sample& sample : sample_models::Samples()) {
        const Bytes bytes = ReadSample(sample.fileName);
        benchmark::RegisterBenchmark(("Load/" + sample.fileName).c_str(),
                                     [bytes](benchmark::State& state) { TimeLoad(state, bytes); });
        benchmark::RegisterBenchmark(("Rebuild/" + sample.fileName).c_str(),
                                     [bytes](benchmark::State& state) { TimeRebuild(state, bytes); })
            ->Arg(10)
            ->Arg(50)
            ->Arg(100)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterGeomClasses();
    RegisterSampleBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
