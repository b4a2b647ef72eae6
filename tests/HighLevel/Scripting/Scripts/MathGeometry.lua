function Tester.onInit ( )
	local rows = {
		test.row ( math.evaluateBezier, { 0, 1, 2, 3, 0.5 }, 1.5 ),
		test.row ( math.evaluateBezier, { 0, 1, 2, 5, 2 }, 5 ),
		test.row ( math.evaluateBezier, { 4, 1, 2, 5, -1 }, 4 ),
		test.row ( math.evaluateBSpline, { 1, 1, 1, 1, 0.3 }, test.approx ( 1 ) ),
		test.row ( math.evaluateBSpline, { 1, 1, 1, 1, 0.8 }, test.approx ( 1 ) ),
		test.row ( math.evaluateBSpline, { 0, 0, 0, 12, 1 }, 2 ),
		test.row ( math.evaluateBSpline, { 7, 0, 0, 12, 0 / 0 }, 7 ),
		test.row ( math.evaluateCatmullRom, { 0, 1, 2, 3, 0 }, 1 ),
		test.row ( math.evaluateCatmullRom, { 0, 1, 2, 3, 1 }, 2 ),
		-- sphere: the entry point, the origin from inside, nothing beyond the segment's end
		test.row ( math.computeRaySphereIntersection, { 0, 0, 0, 0, 0, 1, 10, 0, 0, 5, 1 }, 0, 0, 4 ),
		test.row ( math.computeRaySphereIntersection, { 0, 0, 0, 0, 0, 1, 3, 0, 0, 5, 1 }, nil, nil, nil ),
		test.row ( math.computeRaySphereIntersection, { 0, 0, 0, 0, 0, 2, 2, 0, 0, 5, 1 }, 0, 0, 4 ),
		test.row ( math.computeRaySphereIntersection, { 0, 0, 5.5, 0, 0, 1, 1, 0, 0, 5, 1 }, 0, 0, 5.5 ),
		test.row ( math.computeRaySphereIntersection, { 0, 0, 0, 0, 0, -1, 10, 0, 0, 5, 1 }, nil, nil, nil ),
		-- box: corners in either order, the origin from inside
		test.row ( math.computeRayAABoxIntersection, { 0, 0, -5, 0, 0, 1, 10, -1, -1, -1, 1, 1, 1 }, 0, 0, -1 ),
		test.row ( math.computeRayAABoxIntersection, { 0, 0, -5, 0, 0, 1, 10, 1, 1, 1, -1, -1, -1 }, 0, 0, -1 ),
		test.row ( math.computeRayAABoxIntersection, { 0.5, 0, 0, 0, 0, 1, 10, -1, -1, -1, 1, 1, 1 }, 0.5, 0, 0 ),
		test.row ( math.computeRayAABoxIntersection, { 0, 0, -5, 0, 0, 1, 3, -1, -1, -1, 1, 1, 1 }, nil, nil, nil ),
		test.row ( math.computeRayAABoxIntersection, { 0, 0, 0, 0, 0, 0, 10, -1, -1, -1, 1, 1, 1 }, nil, nil, nil ),
		-- plane: rescaled, parallel, behind, and a hit stops at the segment's end
		test.row ( math.computeRayPlaneIntersection, { 0, 0, 0, 0, 0, 1, 10, 0, 0, 2, -10 }, 0, 0, 5 ),
		test.row ( math.computeRayPlaneIntersection, { 0, 0, 10, 0, 0, -1, 10, 0, 0, 2, -10 }, 0, 0, 5 ),
		test.row ( math.computeRayPlaneIntersection, { 0, 0, 0, 1, 0, 0, 10, 0, 0, 1, -5 }, nil, nil, nil ),
		test.row ( math.computeRayPlaneIntersection, { 0, 0, 0, 0, 0, -1, 10, 0, 0, 1, -5 }, nil, nil, nil ),
		test.row ( math.computeRayPlaneIntersection, { 0, 0, 0, 0, 0, 1, 3, 0, 0, 1, -5 }, nil, nil, nil ),
		test.row ( math.computeRayPlaneIntersection, { 0, 0, 0, 0, 0, 2, 3, 0, 0, 1, -5 }, 0, 0, 5 ),
		test.row ( math.vectorAdd, { 1, 2, 3, 4, 5, 6 }, 5, 7, 9 ),
		test.row ( math.vectorSubtract, { 1, 2, 3, 4, 5, 6 }, -3, -3, -3 ),
		test.row ( math.vectorDotProduct, { 1, 2, 3, 4, 5, 6 }, 32 ),
		test.row ( math.vectorCrossProduct, { 1, 0, 0, 0, 1, 0 }, 0, 0, 1 ),
		test.row ( math.vectorNormalize, { 3, 0, 4 }, test.approx ( 0.6 ), 0, test.approx ( 0.8 ) ),
		test.row ( math.vectorNormalize, { 0, 0, 0 }, 0, 0, 0 ),
		test.row ( math.vectorLength, { 3, 0, 4 }, 5 ),
		test.row ( math.vectorScale, { 1, -2, 3, 2 }, 2, -4, 6 ),
		test.row ( math.vectorInterpolate, { 0, 0, 0, 1, 2, 3, 2 }, 2, 4, 6 ),
		test.row ( math.vectorReflect, { 1, -1, 0, 0, 1, 0 }, 1, 1, 0 ),
		test.row ( math.vectorSetLength, { 0, 0, 0, 5 }, 0, 0, 0 ),
		test.row ( math.vectorSetLength, { 0, 3, 4, 10 }, 0, test.approx ( 6 ), test.approx ( 8 ) ),
	}
	test.run ( rows )
	test.done ( )
end
