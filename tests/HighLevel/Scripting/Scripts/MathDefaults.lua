function Tester.onInit ( )
	local no = nil
	local rows = {
		test.row ( math.clamp, { }, 0 ),
		test.row ( math.interpolate, { }, 0 ),
		test.row ( math.sin, { }, 0 ),
		test.row ( math.cos, { }, 1 ),
		test.row ( math.tan, { "x" }, 0 ),
		test.row ( math.asin, { }, 0 ),
		test.row ( math.acos, { }, 90 ),
		test.row ( math.atan, { { } }, 0 ),
		test.row ( math.atan2, { }, 0 ),
		test.row ( math.min, { }, 0 ),
		test.row ( math.max, { true }, 0 ),
		test.row ( math.sqrt, { "abc" }, 0 ),
		test.row ( math.resetRandomSeed, { } ),
		test.row ( math.random, { }, 0 ),
		test.row ( math.gaussianRandom, { }, 0 ),
		test.row ( math.pow, { }, 1 ),
		test.row ( math.floor, { }, 0 ),
		test.row ( math.trunc, { }, 0 ),
		test.row ( math.roundToNearestInteger, { }, 0 ),
		test.row ( math.roundToNearestPowerOfTwo, { }, 1 ),
		test.row ( math.ceil, { }, 0 ),
		test.row ( math.abs, { }, 0 ),
		test.row ( math.mod, { }, 0 ),
		test.row ( math.log, { }, -1 / 0 ),
		test.row ( math.log10, { }, -1 / 0 ),
		test.row ( math.evaluateBSpline, { }, 0 ),
		test.row ( math.evaluateBezier, { }, 0 ),
		test.row ( math.evaluateCatmullRom, { }, 0 ),
		test.row ( math.computeRayPlaneIntersection, { }, nil, nil, nil ),
		test.row ( math.computeRaySphereIntersection, { }, nil, nil, nil ),
		test.row ( math.computeRayAABoxIntersection, { }, nil, nil, nil ),
		test.row ( math.vectorAdd, { }, 0, 0, 0 ),
		test.row ( math.vectorSubtract, { }, 0, 0, 0 ),
		test.row ( math.vectorDotProduct, { }, 0 ),
		test.row ( math.vectorCrossProduct, { }, 0, 0, 0 ),
		test.row ( math.vectorNormalize, { }, 0, 0, 0 ),
		test.row ( math.vectorLength, { }, 0 ),
		test.row ( math.vectorScale, { }, 0, 0, 0 ),
		test.row ( math.vectorInterpolate, { }, 0, 0, 0 ),
		test.row ( math.vectorReflect, { }, 0, 0, 0 ),
		test.row ( math.vectorSetLength, { no, no, no, 5 }, 0, 0, 0 ),
	}
	test.run ( rows )
	test.eq ( math.kInfinity, 3.4028235e38, "kInfinity" )
	test.eq ( math.kEpsilon, 0.000001, "kEpsilon" )
	test.eq ( math.kPi, 3.14159265, "kPi" )
	test.done ( )
end
