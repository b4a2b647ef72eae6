function Tester.onInit ( )
	local rows = {
		-- The index and at most 32 arguments are considered: 40 given, 32 passed.
		test.row ( ai.callNativePluginFunction, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
			20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40 }, 32, 32 ),
		test.row ( ai.callNativePluginFunction, { 0, "a", true }, 2, 3 ),
		test.row ( ai.callNativePluginFunction, { 1, 1, 2 } ),
		test.row ( ai.callNativePluginFunction, { 2 }, "", nil, true ),
		test.row ( ai.callNativePluginFunction, { 3 } ),
	}
	test.run ( rows )
	test.done ( )
end
