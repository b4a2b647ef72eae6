function Tester.onInit ( )
	local h = test.handle ( 999 )
	local rows = {
		test.row ( navigation.setTargetNode, { h, 0 }, false ),
		test.row ( navigation.setAcceleration, { h, 3 } ),
		test.row ( navigation.getAcceleration, { h }, 0 ),
		test.row ( navigation.setSpeedLimit, { h, 3 } ),
		test.row ( navigation.getSpeedLimit, { h }, 0 ),
		test.row ( navigation.setHeightOffset, { h, 3 } ),
		test.row ( navigation.getHeightOffset, { h }, 0 ),
		test.row ( navigation.getNode, { h }, nil ),
		test.row ( navigation.getTargetNode, { h }, nil ),
		test.row ( navigation.getTargetNodeDistance, { h }, 0 ),
		test.row ( navigation.getSpeed, { h }, 0 ),
		test.row ( navigation.getVelocity, { h }, 0, 0, 0 ),
		test.row ( navigation.setRandomTargetNode, { h }, false ),
		test.row ( navigation.setNearestTargetNode, { h, h }, false ),
		test.row ( navigation.setNearestNode, { h, h }, false ),
		test.row ( navigation.setPathMaxLength, { h, 3 } ),
		test.row ( navigation.getPathMaxLength, { h }, 3.4028235e38 ),
		test.row ( navigation.getPathNodeCount, { h }, 0 ),
		test.row ( navigation.enableNodesInBox, { h, 0, 0, 0, 1, 1, 1, false } ),
		test.row ( navigation.enableNode, { h, 0, false } ),
		test.row ( navigation.getNodeTranslation, { h, 0 }, nil, nil, nil ),
		test.row ( navigation.isNodeOnBorder, { h, 0 }, false ),
		test.row ( navigation.isNodeEnabled, { h, 0 }, false ),
	}
	test.run ( rows )
	test.done ( )
end
