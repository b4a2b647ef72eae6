-- The scene "Level" holds a 3 x 3 grid of nodes (node i * 3 + k at x = i, z = k, cluster 0) and an
-- island node 9 at x = 10 (cluster 1); "door" stands at the origin without a controller, "mark" at
-- (2, 0, 1) with a controller that has no current node yet.
function Tester.onInit ( )
	test.eq ( application.setCurrentUserScene ( "Level" ), true )
	local hScene = application.getCurrentUserScene ( )
	local hDoor = application.getCurrentUserSceneTaggedObject ( "door" )
	local hMark = application.getCurrentUserSceneTaggedObject ( "mark" )
	local rows = {
		-- No controller: the defaults, the largest float for the path length.
		test.row ( navigation.getPathMaxLength, { hDoor }, 3.4028235e38 ),
		test.row ( navigation.getNode, { hDoor }, nil ),
		test.row ( navigation.setTargetNode, { hDoor, 0 }, false ),
		-- A controller without a current node has no cluster: every target is refused.
		test.row ( navigation.getNode, { hMark }, nil ),
		test.row ( navigation.setTargetNode, { hMark, 0 }, false ),
		test.row ( navigation.getTargetNode, { hMark }, nil ),
		test.row ( navigation.setRandomTargetNode, { hMark }, false ),
		test.row ( navigation.setNearestNode, { hMark, hMark }, true ),
		test.row ( navigation.getNode, { hMark }, 7 ),
		-- The door is given a controller, on the node nearest to the mark.
		test.row ( navigation.setNearestNode, { hDoor, hMark }, true ),
		test.row ( navigation.getNode, { hDoor }, 7 ),
		test.row ( object.getTranslation, { hDoor, object.kGlobalSpace }, 2, 0, 1 ),
		test.row ( navigation.getAcceleration, { hDoor }, 1 ),
		test.row ( navigation.getSpeedLimit, { hDoor }, 10 ),
		test.row ( navigation.getPathMaxLength, { hDoor }, 3.4028235e38 ),
		test.row ( navigation.setSpeedLimit, { hDoor, -5 } ),
		test.row ( navigation.getSpeedLimit, { hDoor }, 0 ),
		test.row ( navigation.setAcceleration, { hDoor, -2 } ),
		test.row ( navigation.getAcceleration, { hDoor }, -2 ),
		-- Targets: another cluster clears the target; the same target again is true.
		test.row ( navigation.setTargetNode, { hDoor, 9 }, false ),
		test.row ( navigation.getTargetNode, { hDoor }, nil ),
		test.row ( navigation.setTargetNode, { hDoor, 0 }, true ),
		test.row ( navigation.setTargetNode, { hDoor, 0 }, true ),
		test.row ( navigation.getTargetNode, { hDoor }, 0 ),
		-- Node numbers the graph does not have change nothing.
		test.row ( navigation.setTargetNode, { hDoor, 10 }, false ),
		test.row ( navigation.setTargetNode, { hDoor, -1 }, false ),  -- all 32 bits: no node
		test.row ( navigation.getTargetNode, { hDoor }, 0 ),
		test.row ( navigation.setNearestTargetNode, { hDoor, hMark }, true ),
		test.row ( navigation.getTargetNode, { hDoor }, 7 ),
		test.row ( navigation.setRandomTargetNode, { hDoor }, true ),
		test.row ( navigation.getTargetNodeDistance, { hDoor }, 0 ),
		test.row ( navigation.getSpeed, { hDoor }, 0 ),
		test.row ( navigation.getVelocity, { hDoor }, 0, 0, 0 ),
		test.row ( navigation.getPathNodeCount, { hDoor }, 0 ),
		test.row ( navigation.setPathMaxLength, { hDoor, 5 } ),
		test.row ( navigation.getPathMaxLength, { hDoor }, 5 ),
		test.row ( navigation.setHeightOffset, { hDoor, 2 } ),
		test.row ( navigation.getHeightOffset, { hDoor }, 2 ),
		test.row ( object.getTranslation, { hDoor, object.kGlobalSpace }, 2, 2, 1 ),
		-- The graph: corners in either order, faces included.
		test.row ( navigation.enableNodesInBox, { hScene, 10, 0, 10, 0, 5, 0, false } ),
		test.row ( navigation.isNodeEnabled, { hScene, 4 }, false ),
		test.row ( navigation.isNodeEnabled, { hScene, 9 }, false ),
		test.row ( navigation.enableNodesInBox, { hScene, 0, 0, 0, 9, 0, 9, true } ),
		test.row ( navigation.isNodeEnabled, { hScene, 4 }, true ),
		test.row ( navigation.isNodeEnabled, { hScene, 9 }, false ),
		test.row ( navigation.enableNode, { hScene, 9, true } ),
		test.row ( navigation.isNodeEnabled, { hScene, 9 }, true ),
		test.row ( navigation.enableNode, { hScene, 10, false } ),
		test.row ( navigation.isNodeEnabled, { hScene, 10 }, false ),
		test.row ( navigation.enableNode, { hScene, 4, false } ),
		test.row ( navigation.isNodeEnabled, { hScene, 4 }, false ),
		test.row ( navigation.enableNode, { hScene, 4, true } ),
		test.row ( navigation.getNodeTranslation, { hScene, 5 }, 1, 0, 2 ),
		test.row ( navigation.getNodeTranslation, { hScene, 10 }, nil, nil, nil ),
		test.row ( navigation.getNodeTranslation, { hDoor, 5 }, nil, nil, nil ),
		test.row ( navigation.isNodeOnBorder, { hScene, 0 }, true ),
		test.row ( navigation.isNodeOnBorder, { hScene, 4 }, false ),
		test.row ( navigation.isNodeOnBorder, { hScene, 10 }, false ),
	}
	test.run ( rows )
	test.done ( )
end
