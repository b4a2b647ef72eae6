function Tester.onInit ( )
	-- Object 1 has no controller until a body is made; object 2 never gets one; object 3 is the
	-- other end of joints.
	local h = test.object ( 1 )
	local bare = test.object ( 2 )
	local other = test.object ( 3 )
	local user = application.getCurrentUser ( )
	local rows = {
		-- Without a controller: defaults, nothing made by the other bindings.
		test.row ( dynamics.getBodyType, { h }, nil ),
		test.row ( dynamics.getMass, { h }, 0 ),
		test.row ( dynamics.getOffset, { h }, 0, 0, 0 ),
		test.row ( dynamics.getLinearVelocity, { h, 0 }, 0, 0, 0 ),
		test.row ( dynamics.isIdle, { h }, true ),
		test.row ( dynamics.getLastCollisionContactPositionAt, { h, 0 }, nil, nil, nil ),
		test.row ( dynamics.addCompositeBodyBoxGeometry, { h, 1, 1, 1, 0, 0, 0 }, false ),
		test.row ( dynamics.finalizeCompositeBody, { h }, false ),
		test.row ( dynamics.createBallJoint, { h, nil, "door" }, false ),
		test.row ( dynamics.createSphereBody, { user, 1 }, false ),
		-- A body: the controller is made; surfaces keep their rules.
		test.row ( dynamics.createSphereBody, { h, -2 }, true ),
		test.row ( dynamics.getBodyType, { h }, dynamics.kTypeSphere ),
		test.row ( dynamics.setMass, { h, -5 } ),
		test.row ( dynamics.getMass, { h }, 0 ),
		test.row ( dynamics.setLinearDampingEx, { h, -1, 0.5, -2 } ),
		test.row ( dynamics.getLinearDamping, { h }, 0, 0.5, 0 ),
		test.row ( dynamics.setCenterOfGravityOffset, { h, 1, 2, 3 } ),
		test.row ( dynamics.getCenterOfGravityOffset, { h }, 0, 0, 0 ),
		test.row ( dynamics.setOffset, { h, 1, 2, 3 } ),
		test.row ( dynamics.getOffset, { h }, 1, 2, 3 ),
		-- Contacts past the count, a negative index included: three nils.
		test.row ( dynamics.getLastCollisionContactCount, { h }, 0 ),
		test.row ( dynamics.getLastCollisionContactPositionAt, { h, 0 }, nil, nil, nil ),
		test.row ( dynamics.getLastCollisionContactNormalAt, { h, -1 }, nil, nil, nil ),
		-- Joints: a name is taken once; an other end without a controller.
		test.row ( dynamics.createHingeJoint, { h, nil, "door" }, true ),
		test.row ( dynamics.createBallJoint, { h, nil, "door" }, false ),
		test.row ( dynamics.destroyJoint, { h, "door" } ),
		test.row ( dynamics.createHingeJoint, { h, nil, "door" }, true ),
		test.row ( dynamics.createHingeJoint, { h, nil }, true ),
		test.row ( dynamics.createHingeJoint, { h, nil, "" }, false ),
		test.row ( dynamics.createBallJoint, { h, bare, "ball" }, true ),
		test.row ( dynamics.createHinge2Joint, { h, bare, "wheel" }, false ),
		test.row ( dynamics.createSliderJoint, { h, nil, "slider" }, true ),
		test.row ( dynamics.setHingeJointAxisAngleLimitMin, { h, "door", -270 } ),
		test.row ( dynamics.setHingeJointAxisAngleLimitMax, { h, "door", 400 } ),
		test.row ( dynamics.setHingeJointAxisAngleLimitERP, { h, "door", 1.5 } ),
		test.row ( dynamics.setHingeJointAnchor, { h, "ball", 5, 5, 5, 2 } ),
		test.row ( dynamics.setSliderJointAxis, { h, "slider", 0, 2, 0, 2 } ),
		-- A composite body: parts only while composite, kept when asked again.
		test.row ( dynamics.createBoxBody, { other, 1, 1, 1 }, true ),
		test.row ( dynamics.createHinge2Joint, { h, other, "wheel" }, true ),
		test.row ( dynamics.setHinge2JointAxis2MotorAcceleration, { h, "wheel", -10 } ),
		test.row ( dynamics.setHinge2JointAxis2MotorSpeedLimit, { h, "wheel", -90 } ),
		test.row ( dynamics.createCompositeBody, { other }, true ),
		test.row ( dynamics.finalizeCompositeBody, { other }, false ),
		test.row ( dynamics.addCompositeBodyBoxGeometry, { other, 1, 1, 1, 0, 1, 0 }, true ),
		test.row ( dynamics.createCompositeBody, { other }, true ),
		test.row ( dynamics.addCompositeBodySphereGeometry, { other, 1, 0, -1, 0 }, true ),
		test.row ( dynamics.finalizeCompositeBody, { other }, true ),
		test.row ( dynamics.getBodyType, { other }, 4 ),
		-- destroyBody removes the whole controller.
		test.row ( dynamics.destroyBody, { other } ),
		test.row ( dynamics.getBodyType, { other }, nil ),
		test.row ( dynamics.isIdle, { other }, true ),
		test.row ( dynamics.getMass, { other }, 0 ),
	}
	test.run ( rows )
	test.done ( )
end
