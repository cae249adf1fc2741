# Front door of the project. Every target installs what it needs first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CONFIGURE = cmake -S . -Wno-dev

.PHONY: deps build test run bench soak fuzz sanitize package screenshots format format-check clean

deps:
	./scripts/install-deps.sh

build: deps
	$(CONFIGURE) -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j$(JOBS)

test: build
	ctest --test-dir build --output-on-failure -j$(JOBS) -LE package

# The Debian package (build/package/vokeri_*.deb), checked by lintian
# and installed into a scratch folder by its test.
package: build
	appstreamcli validate --no-net Resources/desktop/com.nuvabel.vokeri.metainfo.xml
	cd build && cpack
	lintian --tag-display-limit 0 build/package/vokeri_*.deb
	ctest --test-dir build --output-on-failure -L package

# Builds only the programs the main job runs.
run: deps
	$(CONFIGURE) -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j$(JOBS) --target vokeri-program vokeri-harness vokeri-standin vokeri-jack-feeder
	./scripts/run-main-job.sh build

bench: deps
	$(CONFIGURE) -B build-bench -DCMAKE_BUILD_TYPE=Release -DVOKERI_TESTS=OFF
	cmake --build build-bench -j$(JOBS)
	./scripts/run-benchmarks.sh build-bench/bench

# The client's memory over an hour of a peer talking every 10 s (`make bench` runs three
# minutes of it).
soak: deps
	$(CONFIGURE) -B build-bench -DCMAKE_BUILD_TYPE=Release -DVOKERI_TESTS=OFF
	cmake --build build-bench -j$(JOBS) --target bench_UiSoak
	build-bench/bench/bench_UiSoak --minutes 60

fuzz: deps
	CC=clang CXX=clang++ $(CONFIGURE) -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVOKERI_FUZZ=ON -DVOKERI_TESTS=OFF -DVOKERI_BENCH=OFF
	cmake --build build-fuzz -j$(JOBS)
	./scripts/run-fuzzers.sh build-fuzz/fuzz $(FUZZ_SECONDS)

sanitize: deps
	$(CONFIGURE) -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVOKERI_SANITIZE=address -DVOKERI_BENCH=OFF
	cmake --build build-asan -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir build-asan --output-on-failure -j$(JOBS) -LE package
	$(CONFIGURE) -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DVOKERI_SANITIZE=thread -DVOKERI_BENCH=OFF
	cmake --build build-tsan -j$(JOBS)
	# GIO's proxy resolver and dconf's settings backend run threads in libraries built
	# without TSan, whose accesses it cannot see: the tests use neither.
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
		GSETTINGS_BACKEND=memory GIO_USE_PROXY_RESOLVER=dummy \
		ctest --test-dir build-tsan --output-on-failure -j$(JOBS) -L threads

# Every window of the client linted and photographed: build/screenshots/index.html.
screenshots: build
	cmake --build build --target screenshots

# The C++ sources in the committed .clang-format style: format-check fails on any file
# that differs, format rewrites them.
SOURCES = git ls-files -- '*.cpp' '*.h'

format: deps
	$(SOURCES) | xargs clang-format -i

format-check: deps
	$(SOURCES) | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-bench build-fuzz build-asan build-tsan
