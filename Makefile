# The two everyday commands: `make test` installs what is missing, builds everything and runs
# every test; `make run` builds and runs the converter on the bundled sample.
.PHONY: test run build clean

BUILD := build/native

test:
	scripts/test.sh

build:
	scripts/deps.sh native
	cmake --preset native >/dev/null
	cmake --build --preset native -j $$(nproc)

# The converter needs its own packages besides the native ones (node and npm only for tests); the
# sample model is built into abcimport, the version-12 one is read from examples/ and written both
# static and skinned, and --force lets the run be repeated over its own outputs.
run:
	scripts/deps.sh native converter || scripts/deps.sh native
	cmake --preset native >/dev/null
	cmake --build --preset native -j $$(nproc) --target abcimport
	$(BUILD)/bin/abcimport --sample --force -o $(BUILD)/sample.glb --preview $(BUILD)/sample.png
	$(BUILD)/bin/abcimport examples/sample12.abc --force -o $(BUILD)/sample12.glb --preview $(BUILD)/sample12.png
	$(BUILD)/bin/abcimport examples/sample12.abc --force -o $(BUILD)/sample12-skinned.glb --animated
	$(BUILD)/bin/abcimport examples/sample12.abc --force -o $(BUILD)/sample12.ms3d --joints

clean:
	rm -rf build

# The Windows plug-ins to install, cross-compiled with MinGW-w64 as a stripped Release build of their
# own: build/dll/bin holds Vornick.dll and VornickExport.dll and nothing else of ours.
.PHONY: dll
dll:
	scripts/deps.sh windows
	cmake --preset dll >/dev/null
	cmake --build --preset dll -j $$(nproc) --target Vornick VornickExport
	@echo "built build/dll/bin/Vornick.dll and build/dll/bin/VornickExport.dll"

# The import and texture benchmarks, in a Release build of their own; not part of `make test`.
.PHONY: bench
bench:
	scripts/deps.sh native bench
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNICK_BENCH=ON -DVORNICK_TESTS=OFF >/dev/null
	cmake --build build/bench -j $$(nproc) --target abc_bench dtx_bench
	build/bench/bin/abc_bench
	build/bench/bin/dtx_bench

# Open-ended fuzzing of the import for FUZZ_SECONDS (ten minutes unless told) on inputs of at most
# FUZZ_MAX_LEN bytes: the corpus grows in the build folder, and every input that makes the target
# fail is kept in fuzz/regressions/.
FUZZ_SECONDS ?= 600
FUZZ_MAX_LEN ?= 65536
.PHONY: fuzz
fuzz:
	scripts/deps.sh native sanitize
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $$(( $$(nproc) < 8 ? $$(nproc) : 8 )) --target abc_fuzzer
	mkdir -p build/asan/fuzz-corpus
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 build/asan/bin/abc_fuzzer \
	    -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -dict=fuzz/abc.dict -timeout=10 \
	    -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
	    -artifact_prefix=fuzz/regressions/ build/asan/fuzz-corpus fuzz/seeds fuzz/regressions
