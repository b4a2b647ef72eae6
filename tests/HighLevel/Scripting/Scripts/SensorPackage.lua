-- test.object ( 1 ) is a dummy at (10, 0, 0) scaled by 2; test.object ( 2 ) a dummy left without sensors.
function Tester.onInit ( )
	local h = test.object ( 1 )
	local rows = {
		test.row ( sensor.getCount, { h }, 0 ),
		test.row ( sensor.getIDAt, { h, 0 }, nil ),
		-- A new sensor: an active sphere of radius 1 at the origin, ID 0.
		test.row ( sensor.add, { h, sensor.kShapeTypeSphere }, true ),
		test.row ( sensor.getCount, { h }, 1 ),
		test.row ( sensor.isActiveAt, { h, 0 }, true ),
		test.row ( sensor.getIDAt, { h, 0 }, 0 ),
		test.row ( sensor.getSphereRadiusAt, { h, 0 }, 1 ),
		test.row ( sensor.getSphereCenterAt, { h, 0, 2 }, 0, 0, 0 ),
		test.row ( sensor.getSphereCenterAt, { h, 0, 0 }, 10, 0, 0 ),
		test.row ( sensor.getShapeTypeAt, { h, 0 }, 1 ),
		-- IDs keep their low 8 bits, of a number past the int range too.
		test.row ( sensor.setIDAt, { h, 0, 300 } ),
		test.row ( sensor.getIDAt, { h, 0 }, 44 ),
		test.row ( sensor.setIDAt, { h, 0, 1e10 } ),
		test.row ( sensor.getIDAt, { h, 0 }, 0 ),
		test.row ( sensor.setIDAt, { h, 0, -1 } ),
		test.row ( sensor.getIDAt, { h, 0 }, 255 ),
		test.row ( sensor.setIDAt, { h, 1, 7 } ),
		test.row ( sensor.setActiveAt, { h, 0, false } ),
		test.row ( sensor.isActiveAt, { h, 0 }, false ),
		test.row ( sensor.setAllActive, { h, true } ),
		test.row ( sensor.isActiveAt, { h, 0 }, true ),
		-- A second sensor, a box; the shape type is stored as given.
		test.row ( sensor.add, { h, 7 }, true ),
		test.row ( sensor.getShapeTypeAt, { h, 1 }, 7 ),
		test.row ( sensor.add, { h, sensor.kShapeTypeBox }, true ),
		test.row ( sensor.getCount, { h }, 3 ),
		test.row ( sensor.setBoxSizeAt, { h, 2, 2, 4, 6 } ),
		test.row ( sensor.getBoxSizeAt, { h, 2 }, 2, 4, 6 ),
		test.row ( sensor.getSphereCenterAt, { h, 2, 2 }, -1, -2, -3 ),
		test.row ( sensor.getBoxCenterAt, { h, 2, 2 }, 0, 0, 0 ),
		-- The centre is given in the scene: local units are half of it.
		test.row ( sensor.setBoxCenterAt, { h, 2, 14, 2, 0, 0 } ),
		test.row ( sensor.getBoxCenterAt, { h, 2, 1 }, 14, 2, 0 ),
		test.row ( sensor.getBoxCenterAt, { h, 2, 5 }, 2, 1, 0 ),
		test.row ( sensor.getBoxSizeAt, { h, 2 }, 2, 4, 6 ),
		-- The sphere's centre is the box's minimum corner; the maximum stays.
		test.row ( sensor.setSphereCenterAt, { h, 2, 0, 0, 0, 2 } ),
		test.row ( sensor.getBoxSizeAt, { h, 2 }, 3, 3, 3 ),
		test.row ( sensor.setSphereRadiusAt, { h, 2, 0.5 } ),
		test.row ( sensor.getSphereRadiusAt, { h, 2 }, 0.5 ),
		-- Removals: an index past the end removes nothing.
		test.row ( sensor.removeAt, { h, 3 } ),
		test.row ( sensor.getCount, { h }, 3 ),
		test.row ( sensor.removeAt, { h, 1 } ),
		test.row ( sensor.getShapeTypeAt, { h, 1 }, 2 ),
		test.row ( sensor.removeAll, { h } ),
		test.row ( sensor.getCount, { h }, 0 ),
		-- A shape type past the int range keeps its low 8 bits too.
		test.row ( sensor.add, { h, 1e10 }, true ),
		test.row ( sensor.getShapeTypeAt, { h, 0 }, 0 ),
		test.row ( sensor.removeAt, { h, 0 } ),
		test.row ( sensor.getCount, { h }, 0 ),
		test.row ( sensor.add, { test.object ( 2 ), sensor.kShapeTypeSphere }, true ),
		test.row ( sensor.removeAt, { test.object ( 2 ), 0 } ),
	}
	test.run ( rows )
	test.done ( )
end
