# Two entry points: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
RELEASE := build/release
CHECK := build/check

.PHONY: play test build bench deps clean

deps:
	@tools/install-deps.sh

build: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

play: build
	$(RELEASE)/app/morvi $(ARGS)

# Tests build with warnings as errors under AddressSanitizer and UndefinedBehaviorSanitizer.
test:
	@tools/install-deps.sh --test
	@cmake -S . -B $(CHECK) -DCMAKE_BUILD_TYPE=Debug -DMORVI_CHECKS=ON >/dev/null
	@cmake --build $(CHECK) -j $(JOBS)
	@cd $(CHECK) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(RELEASE)/bench/bench_*; do $$b; done

clean:
	rm -rf build
