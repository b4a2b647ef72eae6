function Tester.onInit ( )
	local h = test.handle ( 999 )
	local rows = {
		test.row ( sensor.getCount, { h }, 0 ),
		test.row ( sensor.setActiveAt, { h, 0, true } ),
		test.row ( sensor.isActiveAt, { h, 0 }, false ),
		test.row ( sensor.setAllActive, { h, true } ),
		test.row ( sensor.removeAll, { h } ),
		test.row ( sensor.removeAt, { h, 0 } ),
		test.row ( sensor.add, { h, sensor.kShapeTypeBox }, false ),
		test.row ( sensor.add, { }, false ),
		test.row ( sensor.getIDAt, { h, 0 }, nil ),
		test.row ( sensor.setIDAt, { h, 0, 3 } ),
		test.row ( sensor.getShapeTypeAt, { h, 0 }, nil ),
		test.row ( sensor.setSphereCenterAt, { h, 0, 1, 2, 3, 0 } ),
		test.row ( sensor.setSphereRadiusAt, { h, 0, 2 } ),
		test.row ( sensor.getSphereCenterAt, { h, 0, 0 }, nil, nil, nil ),
		test.row ( sensor.getSphereRadiusAt, { h, 0 }, nil ),
		test.row ( sensor.setBoxCenterAt, { h, 0, 1, 2, 3, 0 } ),
		test.row ( sensor.setBoxSizeAt, { h, 0, 1, 2, 3 } ),
		test.row ( sensor.getBoxCenterAt, { h, 0, 0 }, nil, nil, nil ),
		test.row ( sensor.getBoxSizeAt, { }, nil, nil, nil ),
	}
	test.run ( rows )
	test.done ( )
end
