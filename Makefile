# The two commands of the README, plus benchmarks. Each one sets up what it needs first.
.PHONY: setup play test bench release debug clean

setup:
	scripts/setup

release: setup
	cmake --preset release
	cmake --build --preset release

debug: setup
	cmake --preset debug
	cmake --build --preset debug

play: release
	scripts/play

test: debug
	ctest --preset debug

bench: release
	scripts/bench build/release

clean:
	rm -rf build
