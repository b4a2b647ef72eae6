function Tester.onInit ( )
	local nan = 0 / 0
	local rows = {
		-- the lower bound is tested first
		test.row ( math.clamp, { 5, 10, 0 }, 10 ),
		test.row ( math.clamp, { 15, 10, 0 }, 0 ),
		test.row ( math.clamp, { nan, 1, 2 }, 1 ),
		test.row ( math.clamp, { 1.5, 1, 2 }, 1.5 ),
		test.row ( math.interpolate, { 0, 10, 2 }, 10 ),
		test.row ( math.interpolate, { 0, 10, -1 }, 0 ),
		test.row ( math.interpolate, { 0, 10, nan }, 0 ),
		test.row ( math.interpolate, { 0, 10, 0.25 }, 2.5 ),
		test.row ( math.sin, { 90 }, test.approx ( 1 ) ),
		test.row ( math.cos, { 180 }, test.approx ( -1 ) ),
		test.row ( math.tan, { 45 }, test.approx ( 1 ) ),
		test.row ( math.asin, { 1 }, test.approx ( 90, 1e-4 ) ),
		test.row ( math.acos, { -1 }, test.approx ( 180, 1e-4 ) ),
		test.row ( math.asin, { 2 }, nan ),
		test.row ( math.atan, { 1 }, test.approx ( 45, 1e-4 ) ),
		test.row ( math.atan2, { 1, 0 }, test.approx ( 90, 1e-4 ) ),
		test.row ( math.atan2, { 0, -1 }, test.approx ( 180, 1e-4 ) ),
		-- equal or unordered values give the second
		test.row ( math.min, { 1, 2 }, 1 ),
		test.row ( math.min, { 2, 1 }, 1 ),
		test.row ( math.min, { 1, nan }, nan ),
		test.row ( math.max, { 1, 2 }, 2 ),
		test.row ( math.max, { nan, 2 }, 2 ),
		test.row ( math.sqrt, { 16 }, 4 ),
		test.row ( math.sqrt, { -1 }, nan ),
		test.row ( math.pow, { 2, 10 }, 1024 ),
		test.row ( math.pow, { -8, 0.5 }, nan ),
		test.row ( math.floor, { -2.5 }, -3 ),
		test.row ( math.ceil, { -2.5 }, -2 ),
		test.row ( math.trunc, { 3.14159, 2 }, 3.14 ),
		test.row ( math.trunc, { -3.14159, 2 }, -3.14 ),
		test.row ( math.trunc, { 2.7, 0 }, 2 ),
		test.row ( math.trunc, { -2.7, 0 }, -2 ),
		test.row ( math.trunc, { 3.14159, -1 }, nan ),
		-- halves go down
		test.row ( math.roundToNearestInteger, { 2.5 }, 2 ),
		test.row ( math.roundToNearestInteger, { 2.51 }, 3 ),
		test.row ( math.roundToNearestInteger, { -2.5 }, -3 ),
		test.row ( math.roundToNearestPowerOfTwo, { 0.5 }, 1 ),
		test.row ( math.roundToNearestPowerOfTwo, { 1 }, 1 ),
		test.row ( math.roundToNearestPowerOfTwo, { 3 }, 2 ),
		test.row ( math.roundToNearestPowerOfTwo, { 6 }, 4 ),
		test.row ( math.roundToNearestPowerOfTwo, { 12 }, 8 ),
		test.row ( math.roundToNearestPowerOfTwo, { 13 }, 16 ),
		test.row ( math.roundToNearestPowerOfTwo, { 1000 }, 1024 ),
		test.row ( math.roundToNearestPowerOfTwo, { 1536 }, 1024 ),
		test.row ( math.roundToNearestPowerOfTwo, { 2147483648 }, 2147483648 ),
		-- past 2^31, and below 0, there is no power above: 2^31
		test.row ( math.roundToNearestPowerOfTwo, { 3000000000 }, 2147483648 ),
		test.row ( math.roundToNearestPowerOfTwo, { 4294967040 }, 2147483648 ),
		test.row ( math.roundToNearestPowerOfTwo, { -5 }, 2147483648 ),
		test.row ( math.abs, { -3 }, 3 ),
		test.row ( math.mod, { 5, 0 }, 0 ),
		test.row ( math.mod, { 5.5, 2 }, 1.5 ),
		test.row ( math.mod, { -7, 3 }, -1 ),
		test.row ( math.log, { -1 }, -1 / 0 ),
		test.row ( math.log, { 1 }, 0 ),
		test.row ( math.log10, { 1000 }, 3 ),
		test.row ( math.log10, { 0 }, -1 / 0 ),
	}
	test.run ( rows )
	-- 0 gives -0, which the number's text shows
	test.eq ( 1 / math.abs ( 0 ), -1 / 0, "abs of 0 is -0" )
	test.eq ( tostring ( math.abs ( 0 ) ), "-0", "abs of 0 as text" )
	test.done ( )
end
