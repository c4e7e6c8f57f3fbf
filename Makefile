# make run      set up, build and start simdbg on the bundled example program
# make test     set up, build with sanitizers and run every test, then build
#               the release configuration with the package's compiler and run
#               the tests there too
# make package  set up, build and write the Debian package into build/
# make fuzz     explore with every fuzz target for FUZZ_SECONDS each
# make sdcc-regression  SDCC's whole regression suite under sim51 and s51
JOBS ?= $(shell nproc)
# The folder whose realdata/ holds the real-data listings the tests read:
# SHARED_DATA_DIR from the environment or the command line, else ../shared
# beside the checkout. In CI every test can run, so a skipped one fails
# there; the real-data tests can run only where that folder is.
SHARED_DATA_DIR ?= $(CURDIR)/../shared
override SHARED_DATA_DIR := $(abspath $(SHARED_DATA_DIR))
SHARED_DATA := $(wildcard $(SHARED_DATA_DIR)/realdata)
SKIPS_FAIL ?= $(if $(CI),$(if $(SHARED_DATA),ON,OFF),OFF)
FUZZ_SECONDS ?= 300
RUN_BUILD := build
TEST_BUILD := build-test
RELEASE_TEST_BUILD := build-release-test

.PHONY: run test fuzz package build build-test build-release-test deps test-deps package-deps \
  configure clean sdcc-regression

run: build
	@if [ -x $(RUN_BUILD)/bin/simdbg ]; then \
	  cd examples && ICD=$(CURDIR)/$(RUN_BUILD)/share exec $(CURDIR)/$(RUN_BUILD)/bin/simdbg; \
	else echo "simdbg is not built yet"; fi

deps:
	@tools/install-deps.sh build

test-deps:
	@tools/install-deps.sh test

package-deps:
	@tools/install-deps.sh package

# The release build, without tests and benchmarks.
configure:
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DBUILD_BENCHMARKS=OFF

# Only what `make run` runs: simdbg and its help file.
build: deps
	@$(MAKE) --no-print-directory configure
	cmake --build $(RUN_BUILD) -j $(JOBS) --target simdbg tkhelp

package: package-deps
	@$(MAKE) --no-print-directory configure
	cmake --build $(RUN_BUILD) -j $(JOBS)
	cd $(RUN_BUILD) && cpack -G DEB

build-test: test-deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
	  -DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=ON -DFUZZ=ON -DWERROR=ON -DSKIPS_FAIL=$(SKIPS_FAIL) \
	  -DFUZZ_SECONDS=$(FUZZ_SECONDS) -DSHARED_DATA_DIR=$(SHARED_DATA_DIR)
	cmake --build $(TEST_BUILD) -j $(JOBS)

# The package's configuration (its compiler and RelWithDebInfo, as
# `configure` sets them) with the tests, without sanitizers and fuzzing.
build-release-test: test-deps
	cmake -S . -B $(RELEASE_TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DBUILD_BENCHMARKS=OFF -DSKIPS_FAIL=$(SKIPS_FAIL) -DSHARED_DATA_DIR=$(SHARED_DATA_DIR)
	cmake --build $(RELEASE_TEST_BUILD) -j $(JOBS)

test: build-test build-release-test
	@$(if $(and $(CI),$(if $(SHARED_DATA),,1)),echo "note: no $(SHARED_DATA_DIR)/realdata (set SHARED_DATA_DIR): its tests show as skipped";)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900
	cd $(RELEASE_TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900

fuzz: build-test
	cmake --build $(TEST_BUILD) -j $(JOBS) --target fuzz

# Every test of the suite in every memory model: the report, with the counts
# per model and both simulators' times, goes to $(REGRESSION)/report.txt.
REGRESSION := $(RUN_BUILD)/sdcc-regression
sdcc-regression: test-deps
	@$(MAKE) --no-print-directory configure
	cmake --build $(RUN_BUILD) -j $(JOBS) --target sim51
	tools/sdcc_regression/fetch_suite.sh $(REGRESSION)
	python3 tools/sdcc_regression/run_suite.py --suite $(REGRESSION)/sdcc/support/regression \
	  --work $(REGRESSION)/work --sim51 $(RUN_BUILD)/bin/sim51 --jobs $(JOBS) \
	  --report $(REGRESSION)/report.txt

clean:
	rm -rf $(RUN_BUILD) $(TEST_BUILD) $(RELEASE_TEST_BUILD)
